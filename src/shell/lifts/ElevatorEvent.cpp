/*
 * Attaches a lift door's behaviour to its click steps: either the two steps set and clear the open
 * flag, or the last step leads to a room switch.
 */
#include "src/shell/lifts/ElevatorEvent.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(ElevatorEvent)

void ElevatorEvent::AddExtraFunctionsToTriggers() {
    // The step count alone picks the kind of door, so giving a one-step room door a second step
    // stops it switching rooms.
    if (triggerEventInstances.size() == 2) {
        if (Step* open = triggerEventInstances[0].get())
            open->onTrigger.AddOwned(this, [this](InteractiveObject*) { isElevatorOpen_ = true; });
        if (Step* close = triggerEventInstances[1].get())
            close->onTrigger.AddOwned(this, [this](InteractiveObject*) { isElevatorOpen_ = false; });
        return;
    }
    if (triggerEventInstances.empty() || !triggerEventInstances.back()) return;
    triggerEventInstances.back()->onTrigger.Add(this, &ElevatorEvent::MoveToDifferentRoom);
}

void ElevatorEvent::MoveToDifferentRoom(InteractiveObject* obj) {
    // Reset before the checks below, so the step index also goes back when the tap came from
    // another object or no manager exists.
    ResetIndex();
    if (!obj || obj != interactiveObject.get()) return;
    RoomManager* rooms = RoomManager::Available() ? RoomManager::Instance() : engine::FindObjectOfType<RoomManager>();
    if (!rooms) {
        engine::Log::Error(this, "no room manager, so the door cannot go to {}", RoomName(roomToMoveTo));
        return;
    }
    rooms->SwitchScene(roomToMoveTo, gameObject());
}

}  // namespace nookery
