#pragma once
// The overworld's three-stop lift: a tap rides the car to the next stop (0, 1, 2, 1, 0, 1, ...) over 1.55 s
// with a hum and a bell; taps while it rides are ignored. Each ride runs the step of the stop it leaves.
//   { "type": "OverworldElevator", "elevatorPositions": [-4.03, -1.3, 1.44],
//     "ElevatorBottomEvent": "Steps/Overworld/LiftBottom", "ElevatorMiddleEvent": "Steps/Overworld/LiftMiddle",
//     "ElevatorTopEvent": "Steps/Overworld/LiftTop" }
// beside an InteractiveObject and a ClickEvent whose first step is the tap on the car.
// A lift without three stops is logged and stays where it is.
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/events/TriggerEvent.h"

namespace nookery {

class InteractiveObject;

class OverworldElevator : public engine::Behaviour {
    ENGINE_OBJECT(OverworldElevator, engine::Behaviour)
public:
    static constexpr const char* audioBank = "Overworld_AudioBank";
    static constexpr const char* elevatorMoveSound = "Purrlift_Lift_Moving";
    static constexpr const char* elevatorEndSound = "Purrlift_Lift_Bell_Light";
    static constexpr float kRideTime = 1.55f;

    engine::AssetRef<TriggerEvent> ElevatorBottomEvent;
    engine::AssetRef<TriggerEvent> ElevatorMiddleEvent;
    engine::AssetRef<TriggerEvent> ElevatorTopEvent;
    std::vector<float> elevatorPositions;
    int currentPositionIndex = 0;
    int previousPositionIndex = 0;
    template <class V>
    void Fields(V& v) {
        v("ElevatorBottomEvent", ElevatorBottomEvent);
        v("ElevatorMiddleEvent", ElevatorMiddleEvent);
        v("ElevatorTopEvent", ElevatorTopEvent);
        v("elevatorPositions", elevatorPositions);
        v("currentPositionIndex", currentPositionIndex);
        v("previousPositionIndex", previousPositionIndex);
    }

    engine::Ref<InteractiveObject> interactiveObject;
    engine::Ref<ClickEvent> clickEvent;
    bool moving = false;

    bool isFTUActive() const;
    bool HasThreeStops() const { return elevatorPositions.size() == 3; }

    void Awake() override;
    void OnEnable() override;
    void OnMouseDown() override;
    void OnDestroy() override;
    void MoveToNextPosition();
    void TriggerElevatorEvent(int index);

private:
    engine::Routine TakeStepInstances();
    bool reported_ = false;
    bool hooked_ = false;
    std::vector<engine::Ref<TriggerEvent>> ownSteps_;
};

}  // namespace nookery
