/*
 * Forwards presses and releases by asking the linked click event, through a dynamic_cast, for the
 * matching handler interface; with no event linked the cast yields null and nothing happens.
 */
#include "src/shell/lifts/ElevatorPanel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(ElevatorPanel)

void ElevatorPanel::OnPointerDown(engine::ui::PointerEventData& e) {
    if (auto* handler = dynamic_cast<engine::ui::IPointerDownHandler*>(elevatorEvent.get())) handler->OnPointerDown(e);
}

void ElevatorPanel::OnPointerUp(engine::ui::PointerEventData& e) {
    if (auto* handler = dynamic_cast<engine::ui::IPointerUpHandler*>(elevatorEvent.get())) handler->OnPointerUp(e);
}

}  // namespace nookery
