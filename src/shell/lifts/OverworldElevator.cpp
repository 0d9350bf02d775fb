/*
 * Moves a lift up and down between three stops, one stop per tap. After enabling, a routine waits
 * for the click event's step instances and for the tutorial to end, then swaps the stop events for
 * instances and hooks the ride to the first click step. Each ride runs the event of the stop being
 * left and tweens the height. The flag moving, held until the tween completes, refuses further
 * rides.
 */
#include "src/shell/lifts/OverworldElevator.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFLog.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/tutorials/FTUController.h"

namespace nookery {
ENGINE_REGISTER(OverworldElevator)
ENGINE_METHOD(OverworldElevator, MoveToNextPosition)

bool OverworldElevator::isFTUActive() const {
    return FTUController::Available() && FTUController::Instance()->isFTUActive();
}

void OverworldElevator::Awake() {
    interactiveObject = GetComponent<InteractiveObject>();
    clickEvent = GetComponent<ClickEvent>();
}

void OverworldElevator::OnEnable() { StartRoutine(TakeStepInstances()); }

engine::Routine OverworldElevator::TakeStepInstances() {
    ClickEvent* click = clickEvent.get();
    if (!click) co_return;
    while (clickEvent && (!clickEvent->IsEventInstanceListSetup() || isFTUActive())) co_await engine::NextFrame{};
    // The wait also ends when the click event has gone away, so it is tested again before use.
    if (!clickEvent) co_return;
    for (auto* slot : {&ElevatorBottomEvent, &ElevatorMiddleEvent, &ElevatorTopEvent}) {
        // The routine runs on every enable; once hooked_ is set, the slots have already been
        // swapped and are left alone.
        if (!*slot || hooked_) continue;
        if (TriggerEvent* instance = clickEvent->GetEventInstance(slot->get())) {
            *slot = instance;
        } else if (auto* own = static_cast<TriggerEvent*>(engine::InstantiateAsset(slot->get()))) {
            // A stop the click event does not list: the lift keeps its own copy, so the asset stays clean.
            own->DoTriggerSubscriptions();
            ownSteps_.emplace_back(own);
            *slot = own;
        }
    }
    // A tap runs the click event's first step; that is the lift's ride.
    if (!hooked_ && !clickEvent->triggerEventInstances.empty() && clickEvent->triggerEventInstances.front()) {
        hooked_ = true;
        clickEvent->triggerEventInstances.front()->onTrigger.AddOwned(this, [this](InteractiveObject*) {
            if (!moving) MoveToNextPosition();
        });
    }
}

void OverworldElevator::OnDestroy() {
    // Only the copies made here are destroyed; instances taken from the click event are not in
    // this list.
    for (auto& step : ownSteps_)
        if (step) engine::Destroy(step.get());
    ownSteps_.clear();
}

void OverworldElevator::OnMouseDown() {
    if (!moving) MoveToNextPosition();
}

void OverworldElevator::MoveToNextPosition() {
    if (moving) return;
    if (!HasThreeStops()) {
        if (!reported_)
            Quillforge::QFLog::LogError(gameObject()->name + " has " + std::to_string(elevatorPositions.size()) +
                                        " stops instead of three; it stays where it is");
        reported_ = true;
        return;
    }
    // Set before the stop's event runs: that event may be the same step the ride is hooked to, and
    // its hook must find the lift already moving.
    moving = true;
    const int top = static_cast<int>(elevatorPositions.size()) - 1;
    // The direction comes from the last two stops. From 0 to 1 the next is 2; at either end, or
    // when both indexes are equal, it is 1; from 2 to 1 the next is 0. The lift thus visits 0, 1,
    // 2, 1, 0.
    int next = 1;
    if (previousPositionIndex < currentPositionIndex && currentPositionIndex < top)
        next = currentPositionIndex + 1;
    else if (currentPositionIndex < previousPositionIndex && currentPositionIndex > 0)
        next = currentPositionIndex - 1;
    previousPositionIndex = currentPositionIndex;
    currentPositionIndex = next;
    // The event belongs to the stop being left, so the old index is passed, not the new one.
    TriggerElevatorEvent(previousPositionIndex);
    engine::Tween::MoveY(transform(), elevatorPositions[static_cast<size_t>(next)], kRideTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([this, life = Life()] {
            // The tween can outlive this component, so the shared life record is checked before
            // any member is touched.
            if (!life->object) return;
            Quillforge::QFAudioManager::Play(elevatorEndSound, audioBank);
            moving = false;
        });
    Quillforge::QFAudioManager::Play(elevatorMoveSound, audioBank);
}

void OverworldElevator::TriggerElevatorEvent(int index) {
    TriggerEvent* step = index == 0 ? ElevatorBottomEvent.get() : index == 1 ? ElevatorMiddleEvent.get() : ElevatorTopEvent.get();
    if (step) step->TriggerTriggerEvent(interactiveObject.get());
}

}  // namespace nookery
