/*
 * Plays a greeting in timed steps: one sound at once, the hug trigger on both animators after one
 * second, another sound after two.
 */
#include "src/characters/TollaOverworldAnimator.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(TollaOverworldAnimator)

namespace {
void Hug(engine::Animator* a) {
    if (a && a->HasController()) a->SetTrigger("HugAttack");
}
}  // namespace

void TollaOverworldAnimator::Start() {
    Quillforge::QFAudioManager::Play("MoffinHugAttack", "Generic_SFX");
    // Both routines start together, so the second sound comes one second after the hug, not two.
    StartRoutine(HugAfter());
    StartRoutine(TollaSoundAfter());
}

engine::Routine TollaOverworldAnimator::HugAfter() {
    co_await engine::Seconds(1);
    Hug(tollaAnimator.get());
    Hug(moffin.get());
}

engine::Routine TollaOverworldAnimator::TollaSoundAfter() {
    co_await engine::Seconds(2);
    Quillforge::QFAudioManager::Play("TollaHugAttack", "Generic_SFX");
}

}  // namespace nookery
