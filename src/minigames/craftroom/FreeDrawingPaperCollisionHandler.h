#pragma once
// The paper's pointer handler: a press on it starts a stroke on its surface, a drag continues it, and
// leaving the paper or lifting the finger ends it. Outside a minigame (the drawing wall) it takes at most
// `maxNumTrails` strokes and draws nothing while the room is being decorated.
//   { "type": "FreeDrawingPaperCollisionHandler", "drawable": "#5002", "maxNumTrails": 20 }
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "src/shell/input/IInteractableBackgroundElement.h"

namespace nookery {

class FreeDrawingDrawable;

class FreeDrawingPaperCollisionHandler : public engine::Behaviour,
                                         public IInteractableBackgroundElement,
                                         public engine::ui::IPointerDownHandler,
                                         public engine::ui::IDragHandler,
                                         public engine::ui::IPointerUpHandler,
                                         public engine::ui::IPointerEnterHandler,
                                         public engine::ui::IPointerExitHandler {
    ENGINE_OBJECT(FreeDrawingPaperCollisionHandler, engine::Behaviour)
public:
    int maxNumTrails = 20;
    engine::Ref<FreeDrawingDrawable> drawable;
    template <class V>
    void Fields(V& v) {
        v("maxNumTrails", maxNumTrails);
        v("drawable", drawable);
    }

    bool isOverPaper = false;
    bool canProcessInput = false;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;

    // The world point under a screen point, as the touch dispatcher's camera sees the paper.
    engine::Vector3 WorldPoint(engine::Vector2 screen) const;
};

}  // namespace nookery
