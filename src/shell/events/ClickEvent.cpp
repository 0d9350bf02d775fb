/*
 * Runs one step per tap by moving an index through the cloned steps. Start builds the clones, lets
 * them subscribe, lets a subclass attach its listeners, and last applies any state taken over from
 * another copy. TriggerEvent moves the index and raises that step's trigger. TriggerSound reads
 * the same index without moving it, so called after a tap it plays the sound of the step that tap
 * ran.
 */
#include "src/shell/events/ClickEvent.h"

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(ClickEvent)

void ClickEvent::Awake() {
    if (!interactiveObject) interactiveObject = GetComponentInParent<InteractiveObject>(true);
}

void ClickEvent::Start() {
    // Clones of an earlier Start go first, so that running it again does not double the list.
    for (auto& step : triggerEventInstances)
        if (step) engine::Destroy(step.get());
    triggerEventInstances.clear();
    // Walks backwards so that an erase shifts only entries already checked and the indices still
    // to come stay right.
    for (size_t i = triggerEvents.size(); i-- > 0;)
        if (!triggerEvents[i]) {
            engine::Log::Error(this, "step {} names no trigger-event asset; it is left out", i);
            triggerEvents.erase(triggerEvents.begin() + static_cast<long>(i));
        }
    for (auto& asset : triggerEvents) {
        auto* clone = static_cast<Step*>(engine::InstantiateAsset(asset.get()));
        if (!clone) continue;
        triggerEventInstances.emplace_back(clone);
    }
    for (auto& clone : triggerEventInstances) {
        clone->DoTriggerSubscriptions();
        clone->clicks = 0;
    }
    // The clones exist and have made their own subscriptions by now, so an override can both add
    // listeners and take some away.
    AddExtraFunctionsToTriggers();
    started_ = true;
    // State handed over before Start has waited for the clones it belongs to.
    if (hasTakenOverState_) ApplyTakenOverState();
}

void ClickEvent::OnDestroy() {
    for (auto& step : triggerEventInstances)
        if (step) engine::Destroy(step.get());
    triggerEventInstances.clear();
}

ClickEvent::Step* ClickEvent::GetEventInstance(Step* asset) {
    if (!asset) return nullptr;
    Step* found = nullptr;
    for (auto& clone : triggerEventInstances)
        if (clone && clone->name.find(asset->name) != std::string::npos) found = clone.get();
    return found;
}

ClickEvent::Step* ClickEvent::GetOfflineEventInstance(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= triggerEvents.size()) return nullptr;
    return triggerEvents[static_cast<size_t>(index)].get();
}

ClickEvent::Step* ClickEvent::GetOfflineEventInstance() const {
    return triggerEvents.empty() ? nullptr : triggerEvents.back().get();
}

bool ClickEvent::IsEventInstanceListSetup() const {
    return !triggerEvents.empty() && triggerEventInstances.size() == triggerEvents.size();
}

void ClickEvent::TriggerEvent() {
    if (triggerOnNoVersions) return;
    int count = static_cast<int>(triggerEventInstances.size());
    if (count == 0) {
        engine::Log::Once(engine::LogLevel::Warning, "ClickEvent.empty." + std::to_string(GetInstanceID()),
                          "ClickEvent on \"" + gameObject()->name + "\" has no steps; the tap does nothing");
        return;
    }
    ++indexOfCurrentTrigger;
    if (indexOfCurrentTrigger >= count) {
        // The index stays past the end here, which is how TriggerSound knows to keep silent: with
        // 2 steps the third tap makes it 2.
        if (!repeatListWhenFinished) return;
        indexOfCurrentTrigger = 0;
    }
    InteractiveObject* obj = interactiveObject.get();
    if (Step* step = triggerEventInstances[static_cast<size_t>(indexOfCurrentTrigger)].get()) {
        step->onTrigger.Invoke(obj);
        ++step->clicks;
    }
    // Tells the coming step that its turn is next. With 3 steps, after step 2 the next is 0, which
    // hears of it only when the list repeats.
    int next = (indexOfCurrentTrigger + 1) % count;
    if (next > 0 || repeatListWhenFinished)
        if (Step* step = triggerEventInstances[static_cast<size_t>(next)].get()) step->onEnabledTrigger.Invoke(obj);
}

void ClickEvent::TriggerSound() {
    if (triggerOnNoVersions) return;
    int count = static_cast<int>(triggerEventInstances.size());
    if (count == 0) return;
    if (indexOfCurrentTrigger >= count && !repeatListWhenFinished) return;
    // Before the first tap -1 becomes 0; on a repeating list an index past the end wraps, so 3
    // with 2 steps gives 1.
    int i = indexOfCurrentTrigger < 0 ? 0 : indexOfCurrentTrigger % count;
    if (Step* step = triggerEventInstances[static_cast<size_t>(i)].get()) step->PlayAudio(interactiveObject.get());
}

void ClickEvent::TakeOverStepStateFrom(const ClickEvent& source) {
    hasTakenOverState_ = true;
    takenOverIndex_ = source.indexOfCurrentTrigger;
    takenOverSteps_.clear();
    // The run states are read out now and source is not used again, so this works before or after
    // Start. A missing clone still adds an empty state, which keeps the positions matched.
    for (auto& step : source.triggerEventInstances)
        takenOverSteps_.push_back(step ? step->GetRunState() : Step::RunState{});
    if (started_) ApplyTakenOverState();
}

void ClickEvent::ApplyTakenOverState() {
    indexOfCurrentTrigger = takenOverIndex_;
    // States and clones pair up by position, and the shorter list sets the end.
    for (size_t i = 0; i < takenOverSteps_.size() && i < triggerEventInstances.size(); ++i)
        if (triggerEventInstances[i]) triggerEventInstances[i]->SetRunState(takenOverSteps_[i]);
    hasTakenOverState_ = false;
}

}  // namespace nookery
