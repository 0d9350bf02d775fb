/*
 * Turns named animation requests into triggers on an animator and fires random idle breakers on a
 * timer. Awake must run before Start: it finds the animator, drops unknown breakers and waves, and
 * decides whether Start launches the idle loop. The wave, celebration, dance, band and idle paths
 * all end in SetTrigger, which does nothing without an animator that has a controller. Prop calls
 * are handed on to propHold.
 */
#include "src/characters/SpineRigAnimationController.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/SpineRigPropHold.h"
#include "src/core/QFExtensions.h"
#include "src/core/PlayMode.h"

namespace nookery {
ENGINE_REGISTER(SpineRigAnimationController)
ENGINE_METHOD(SpineRigAnimationController, PlayRandomWave)
ENGINE_METHOD(SpineRigAnimationController, SetCelebrationTrigger)
ENGINE_METHOD(SpineRigAnimationController, SetDanceTrigger)
ENGINE_METHOD(SpineRigAnimationController, PlayBandAnimation)
ENGINE_METHOD(SpineRigAnimationController, PlayBandDance)
ENGINE_METHOD(SpineRigAnimationController, EnableProp)
ENGINE_METHOD(SpineRigAnimationController, DisableProps)

std::string SpineRigAnimationController::Describe() const {
    std::string s = std::string(TypeName()) + " on \"" + (gameObject() ? gameObject()->name : name) + "\"";
    if (animator && animator->controller) s += " (" + animator->controller->assetPath + ")";
    return s;
}

void SpineRigAnimationController::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    // Must precede the idle decision, since it erases unknown breakers: when none is left, no idle
    // loop starts.
    CheckTriggerNames();
    // Decided once, when the character is made: one made inside a minigame never breaks idle.
    idleWanted_ = IdleBreak() && !idleBreakers.empty();
}

void SpineRigAnimationController::Start() {
    if (idleWanted_) StartRoutine(IdleRoutine());
}

void SpineRigAnimationController::CheckTriggerNames() {
    engine::AnimatorController* c = animator ? animator->controller.get() : nullptr;
    if (!c) return;
    // A name counts only if its parameter is a trigger; a parameter of another type with that name
    // is reported as missing.
    auto known = [&](const std::string& t) {
        int i = c->FindParameter(t);
        return i >= 0 && c->parameters[static_cast<size_t>(i)].type == engine::AnimatorParameterType::Trigger;
    };
    auto complain = [&](const std::string& field, const std::string& t, const char* outcome) {
        engine::Log::Error(Describe() + " field " + field + ": the controller has no trigger \"" + t + "\"; " +
                           outcome);
    };
    // The index moves on only past a kept entry, because erasing shifts the next one into slot i.
    // Logged numbers therefore refer to the shortened list: two unknown breakers at 0 and 1 are
    // both reported as idleBreakers[0].
    for (size_t i = 0; i < idleBreakers.size();) {
        if (known(idleBreakers[i].id)) {
            ++i;
            continue;
        }
        complain("idleBreakers[" + std::to_string(i) + "].id", idleBreakers[i].id, "the idle breaker is left out");
        idleBreakers.erase(idleBreakers.begin() + static_cast<long>(i));
    }
    for (size_t i = 0; i < waveTriggers.size();) {
        if (known(waveTriggers[i])) {
            ++i;
            continue;
        }
        complain("waveTriggers[" + std::to_string(i) + "]", waveTriggers[i], "the wave is left out");
        waveTriggers.erase(waveTriggers.begin() + static_cast<long>(i));
    }
    // Indexed lists keep their places: callers ask for an entry by number.
    for (auto [field, list] : {std::pair{"celebrateTriggers", &celebrateTriggers}, std::pair{"danceTriggers", &danceTriggers}})
        for (size_t i = 0; i < list->size(); ++i)
            if (!known((*list)[i]))
                complain(std::string(field) + "[" + std::to_string(i) + "]", (*list)[i], "it sets nothing");
}

// Lets a subclass check its single trigger fields. It only logs and changes no field, and without
// a controller it returns silently, so the animator must be found first.
void SpineRigAnimationController::CheckTriggerFields(const std::vector<std::pair<const char*, std::string>>& fields) {
    engine::AnimatorController* c = animator ? animator->controller.get() : nullptr;
    if (!c) return;
    for (auto& [field, trigger] : fields) {
        int i = c->FindParameter(trigger);
        if (i < 0 || c->parameters[static_cast<size_t>(i)].type != engine::AnimatorParameterType::Trigger)
            engine::Log::Error(Describe() + " field " + field + ": the controller has no trigger \"" + trigger +
                               "\"; it sets nothing");
    }
}

bool SpineRigAnimationController::IdleBreak() const { return idleBreakOverride || !PlayMode::InMinigame(); }

engine::Routine SpineRigAnimationController::IdleRoutine() {
    co_await engine::Seconds(timeToWaitForFirstIdleBreaker);
    // Set here whatever value the field loaded, so the first pass skips the breaker's own
    // interval. With a first wait of 10 and intervals of 8, breakers fire about 10, 18 and 26
    // seconds after the start.
    firstTimeAnimation = true;
    for (;;) co_await IdleBreakerPass();
}

engine::Routine SpineRigAnimationController::IdleBreakerPass() {
    if (idleBreakers.empty()) {
        // Gives the endless loop in IdleRoutine a wait; without it an empty list would repeat
        // passes and never yield.
        co_await engine::Seconds(1);
        co_return;
    }
    // A copy, because it is used again after the wait, when the public list may have changed. The
    // pick comes first since its interval sets the length of the wait.
    const IdleBreaker breaker = Quillforge::QFExtensions::RandomItem(idleBreakers);
    if (firstTimeAnimation) {
        firstTimeAnimation = false;
        SetTrigger(breaker.id);
        co_return;
    }
    co_await engine::Seconds(breaker.interval);
    SetTrigger(breaker.id);
}

void SpineRigAnimationController::SetTrigger(const std::string& trigger) {
    if (animator && animator->HasController()) animator->SetTrigger(trigger);
}

void SpineRigAnimationController::PlayRandomWave() {
    if (!waveTriggers.empty()) SetTrigger(Quillforge::QFExtensions::RandomItem(waveTriggers));
}

// Rejects a bad index before the cast to size_t: with one entry, 0 sets its trigger while -1 and 1
// log an error.
void SpineRigAnimationController::SetIndexed(const std::vector<std::string>& list, const char* field, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Error(Describe() + ": " + field + " has no entry " + std::to_string(index) + "; nothing is set");
        return;
    }
    SetTrigger(list[static_cast<size_t>(index)]);
}

void SpineRigAnimationController::SetCelebrationTrigger(int whichTrigger) {
    SetIndexed(celebrateTriggers, "celebrateTriggers", whichTrigger);
}

void SpineRigAnimationController::SetDanceTrigger(int whichTrigger) {
    SetIndexed(danceTriggers, "danceTriggers", whichTrigger);
}

// Resets the trigger PlayBandDance uses and the last instrument's, so neither stays set beside the
// new one. The resets come before the set, so asking for the same instrument twice still leaves
// its trigger set.
void SpineRigAnimationController::PlayBandAnimation(const std::string& instrument) {
    if (animator && animator->HasController()) {
        if (!danceTriggers.empty()) animator->ResetTrigger(danceTriggers.front());
        if (!previousInstrument.empty()) animator->ResetTrigger(previousInstrument);
    }
    SetTrigger(instrument);
    previousInstrument = instrument;
}

void SpineRigAnimationController::PlayBandDance() { SetDanceTrigger(0); }

void SpineRigAnimationController::EnableProp(const std::string& prop) {
    if (propHold) propHold->EnableProp(prop);
}

void SpineRigAnimationController::DisableProps() {
    if (propHold) propHold->DisableProps();
}

void SpineRigAnimationController::OnAnimationStart() { onAnimationStartEvent.Invoke(this); }

void SpineRigAnimationController::OnAnimationComplete(bool) { onAnimationCompleteEvent.Invoke(this); }

// Null tells listeners the driver is going, so a handler must test its argument before using it.
void SpineRigAnimationController::OnDestroy() {
    // Listeners that follow this driver let go.
    onAnimationCompleteEvent.Invoke(nullptr);
    onAnimationStartEvent.Invoke(nullptr);
}

}  // namespace nookery
