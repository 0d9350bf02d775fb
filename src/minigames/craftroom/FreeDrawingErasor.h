#pragma once
// The undo or clear-all button by the paper.
//   { "type": "FreeDrawingErasor", "drawable": "#5002", "undo": true }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class FreeDrawingDrawable;

class FreeDrawingErasor : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    ENGINE_OBJECT(FreeDrawingErasor, engine::Behaviour)
public:
    engine::Ref<FreeDrawingDrawable> drawable;
    bool erasesAll = false;
    bool undo = false;
    template <class V>
    void Fields(V& v) {
        v("drawable", drawable);
        v("erasesAll", erasesAll);
        v("undo", undo);
    }

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

}  // namespace nookery
