/*
 * Plays a stretch animation on a timer for as long as its routine runs. Awake settles the animator
 * and checks the trigger names, and Start then launches StretchLoop, which skips the trigger while
 * no animator with a controller is present.
 */
#include "src/characters/ScrimpSpineRigAnimationController.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(ScrimpSpineRigAnimationController)

// Replaces the base creation step: no idle breakers, no minigame check.
void ScrimpSpineRigAnimationController::Awake() {
    if (!scrimpAnimator) scrimpAnimator = GetComponent<engine::Animator>();
    // Comes after the lookup above so that the inherited animator field, when unset, shares the
    // one just found.
    if (!animator) animator = scrimpAnimator;
    CheckTriggerFields({{"idleTrigger", idleTrigger},
                        {"breakerStretchTrigger", breakerStretchTrigger},
                        {"scrimpEnGuardeTrigger", scrimpEnGuardeTrigger}});
}

void ScrimpSpineRigAnimationController::Start() { StartRoutine(StretchLoop()); }

engine::Routine ScrimpSpineRigAnimationController::StretchLoop() {
    co_await engine::Seconds(timeToWaitForFirstIdleBreaker);
    firstTimeAnimation = true;
    for (;;) {
        // Later passes play the sound at the start of the wait, before the stretch.
        if (!stretchSound.empty()) Quillforge::QFAudioManager::Play(stretchSound, audioBankName);
        // The first pass stretches at once; later passes wait the full interval first. With a
        // first wait of 10 and an interval of 20, stretches fall at about 10, 30 and 50 seconds.
        if (firstTimeAnimation) {
            firstTimeAnimation = false;
            if (scrimpAnimator && scrimpAnimator->HasController()) scrimpAnimator->SetTrigger(breakerStretchTrigger);
            co_await engine::Seconds(0);
            continue;
        }
        co_await engine::Seconds(breakerStretchIntervalTimer);
        if (scrimpAnimator && scrimpAnimator->HasController()) scrimpAnimator->SetTrigger(breakerStretchTrigger);
    }
}

}  // namespace nookery
