/*
 * Counts whacks towards a celebration and ties the sleeping state to contact with a bed. Collision
 * enter and exit both go through Sleep, which sets the animator and the sleeping flag together.
 */
#include "src/characters/SnoozleSpineRigAnimationController.h"

#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(SnoozleSpineRigAnimationController)
ENGINE_METHOD(SnoozleSpineRigAnimationController, WhackAMoleSuccessfulWack)

void SnoozleSpineRigAnimationController::WhackAMoleSuccessfulWack() {
    // With the default of 3, whacks one and two only count; the third resets the counter and
    // celebrates, so the next celebration comes on the sixth.
    if (++currentWhacks < numberOfWhacksToActivateAnimation) return;
    currentWhacks = 0;
    SetCelebrationTrigger(engine::Random::value() <= 0.5f ? 0 : 1);
}

void SnoozleSpineRigAnimationController::Sleep(bool asleep) {
    // An animator without a "Sleep" parameter is left alone, but the sleeping flag below still
    // changes.
    if (animator && animator->HasController() && animator->HasParameter("Sleep")) animator->SetBool("Sleep", asleep);
    sleeping = asleep;
}

void SnoozleSpineRigAnimationController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject() && collision.gameObject()->CompareTag("Bed")) Sleep(true);
}

void SnoozleSpineRigAnimationController::OnCollisionExit(const engine::Collision& collision) {
    if (collision.gameObject() && collision.gameObject()->CompareTag("Bed")) Sleep(false);
}

}  // namespace nookery
