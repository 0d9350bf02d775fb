#pragma once
// Turns a touch on a room object into the next step of an ordered list of trigger-event steps. An object
// can carry several, one per way of touching it (TriggerTapTiming); the object fills its short-tap,
// release and double-tap slots from them when it starts (long-tap events are named on the object). When
// it starts, the click event clones its step assets, so each object version counts on its own; a room
// copy made later takes over the step state of the copy it was cloned from, so all versions stay in step.
//
//   { "type": "ClickEvent", "TriggerTapTiming": "ShortTap", "repeatListWhenFinished": true,
//     "triggerEvents": ["Steps/Kitchen/LampOn", "Steps/Kitchen/LampOff"] }
// Subclasses attach their own listeners to chosen step clones in AddExtraFunctionsToTriggers.
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "src/shell/events/TriggerEvent.h"

namespace nookery {

class InteractiveObject;

class ClickEvent : public engine::Behaviour {
    ENGINE_OBJECT(ClickEvent, engine::Behaviour)
public:
    using Step = nookery::TriggerEvent;
    enum class TapTriggerType { ShortTap = 0, LongTap = 1, OnRelease = 2, OnDoubleTap = 3 };
    ENGINE_NESTED_ENUM(TapTriggerType, ShortTap, LongTap, OnRelease, OnDoubleTap)

    TapTriggerType TriggerTapTiming = TapTriggerType::ShortTap;
    std::vector<engine::AssetRef<Step>> triggerEvents;
    bool repeatListWhenFinished = false;
    bool AutomaticallyAssignToInteractiveObject = true;
    engine::Ref<InteractiveObject> interactiveObject;  // found on this object or its parents when unset
    std::vector<engine::Ref<engine::Collider>> otherObjectDetectionColliders;
    bool triggerOnAllVersions = true;
    bool triggerOnNoVersions = false;
    template <class V>
    void Fields(V& v) {
        v("TriggerTapTiming", TriggerTapTiming);
        v("triggerEvents", triggerEvents);
        v("repeatListWhenFinished", repeatListWhenFinished);
        v("AutomaticallyAssignToInteractiveObject", AutomaticallyAssignToInteractiveObject);
        v("interactiveObject", interactiveObject);
        v("otherObjectDetectionColliders", otherObjectDetectionColliders);
        v("triggerOnAllVersions", triggerOnAllVersions);
        v("triggerOnNoVersions", triggerOnNoVersions);
    }

    // Run-time state.
    std::vector<engine::Ref<Step>> triggerEventInstances;  // one clone per step asset, same order
    int indexOfCurrentTrigger = -1;                        // the step that ran last; -1 before the first

    bool TriggerOnAllVersions() const { return triggerOnAllVersions; }
    void SetTriggerOnAllVersions(bool all) { triggerOnAllVersions = all; }

    void Awake() override;  // the creation hook
    void Start() override;  // the start hook; subclasses run this first
    void OnDestroy() override;
    virtual void AddExtraFunctionsToTriggers() {}
    // The last clone whose name contains the asset's name; none when no clone matches.
    virtual Step* GetEventInstance(Step* asset);
    virtual void OnCollisionSpecialInteraction(engine::GameObject* /*collisionObject*/, bool /*collisionEntered*/) {}
    // Runs the next step.
    virtual void TriggerEvent();
    // Plays the sound of the step that ran last (step 0 before the first tap).
    virtual void TriggerSound();

    Step* GetOfflineEventInstance(int index) const;
    Step* GetOfflineEventInstance() const;  // the last step asset
    bool IsEventInstanceListSetup() const;
    void ResetIndex() { indexOfCurrentTrigger = -1; }
    bool IsAllowedToPlayAudio(Step*) const { return true; }
    bool HasStarted() const { return started_; }

    // A new room copy's click event continues where the version it was cloned from is: the step index
    // and each step clone's run-time state (applied when its clones exist).
    void TakeOverStepStateFrom(const ClickEvent& source);

private:
    void ApplyTakenOverState();

    bool started_ = false;
    bool hasTakenOverState_ = false;
    int takenOverIndex_ = -1;
    std::vector<Step::RunState> takenOverSteps_;
};

}  // namespace nookery
