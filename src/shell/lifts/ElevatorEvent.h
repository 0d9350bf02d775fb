#pragma once
// A door lift: a tappable lift door whose click event takes the player to the room (or the overworld) set
// on it. When the click event starts, its last step also switches the scene through the room manager,
// passing the door lift's own object as the lift (a tap on a version in another copy does not switch).
// A door whose click event has exactly two steps is an open-and-close door instead: the first step opens
// it, the second closes it, and neither switches.
//
// On the door's object, beside its InteractiveObject and collider (the step swaps in the open sprite):
//   { "type": "ElevatorEvent", "roomToMoveTo": "Kitchen", "TriggerTapTiming": "ShortTap",
//     "triggerEvents": ["Steps/Overworld/DoorLift_Kitchen"] }
#include "src/shell/events/ClickEvent.h"
#include "src/shell/rooms/RoomNames.h"

namespace nookery {

class ElevatorEvent : public ClickEvent {
    ENGINE_OBJECT(ElevatorEvent, ClickEvent)
public:
    RoomNames roomToMoveTo = RoomNames::Kitchen;
    template <class V>
    void Fields(V& v) {
        v("roomToMoveTo", roomToMoveTo);
    }

    RoomNames RoomToMoveTo() const { return roomToMoveTo; }
    // Open-and-close doors only: the first step ran last.
    bool IsElevatorOpen() const { return isElevatorOpen_; }
    void SetIsElevatorOpen(bool open) { isElevatorOpen_ = open; }

    void AddExtraFunctionsToTriggers() override;
    // The scene-switch step: back to the first step, then, for this door's own object, the switch.
    void MoveToDifferentRoom(InteractiveObject* obj);

private:
    bool isElevatorOpen_ = false;
};

}  // namespace nookery
