#pragma once
// A user-interface overlay over a lift that hands its pointer presses and releases to a click event.
//   { "type": "ElevatorPanel", "elevatorEvent": "#7450/OpenPanelEvent" }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class ElevatorPanel : public engine::Behaviour, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
    ENGINE_OBJECT(ElevatorPanel, engine::Behaviour)
public:
    engine::Ref<ClickEvent> elevatorEvent;
    template <class V>
    void Fields(V& v) {
        v("elevatorEvent", elevatorEvent);
    }

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
};

}  // namespace nookery
