#pragma once
// A tap area beside the race car that moves it one lane up or down in every room copy (through the static
// OnLaneChange). While the finger is over it the touch dispatcher offers no long tap, so pressing here
// never changes the wallpaper behind.
//   { "type": "RaceWallLangeChanger", "langeChangeDirectionUp": true }   (beside a collider)
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class RaceWallLangeChanger : public engine::Behaviour,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerEnterHandler,
                             public engine::ui::IPointerExitHandler {
    ENGINE_OBJECT(RaceWallLangeChanger, engine::Behaviour)
public:
    bool langeChangeDirectionUp = false;
    template <class V>
    void Fields(V& v) {
        v("langeChangeDirectionUp", langeChangeDirectionUp);
    }

    bool mouseEnteredObject = false;

    // With `up`.
    static engine::Event<bool>& OnLaneChange();

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;

protected:
    void OnDisable() override;
};

}  // namespace nookery
