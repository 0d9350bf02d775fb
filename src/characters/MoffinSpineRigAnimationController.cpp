/*
 * Runs the shared rig setup for Moffin, then hands each trigger name, paired with its field name,
 * to the base class check, which Awake calls last.
 */
#include "src/characters/MoffinSpineRigAnimationController.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(MoffinSpineRigAnimationController)

void MoffinSpineRigAnimationController::Awake() {
    SpineRigAnimationController::Awake();
    CheckTriggerFields({{"musicBanjoIdleTrigger", musicBanjoIdleTrigger}, {"musicOneHandIdleTrigger", musicOneHandIdleTrigger}, {"musicUkeleleIdleTrigger", musicUkeleleIdleTrigger}, {"celebrateTrigger", celebrateTrigger}, {"splashWaveTrigger", splashWaveTrigger}});
}

}  // namespace nookery
