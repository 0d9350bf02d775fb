#pragma once
// A paper plane that flies its path once when tapped; a tap during a flight does nothing. Only the tapped
// copy flies (the tap comes from the camera's pointer events).
//   { "type": "CraftroomPlane", "walker": "#80/SplineWalker" }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "src/props/SplineWalker.h"

namespace nookery {

class CraftroomPlane : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    ENGINE_OBJECT(CraftroomPlane, engine::Behaviour)
public:
    engine::Ref<SplineWalker> walker;  // the one on this object when unset
    template <class V>
    void Fields(V& v) {
        v("walker", walker);
    }

    void Awake() override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Fly();
};

}  // namespace nookery
