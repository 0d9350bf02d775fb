/*
 * Runs the shared rig setup for Cratey, then passes his one trigger name, with its field name, to
 * the base class check.
 */
#include "src/characters/CrateySpineRigAnimationController.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(CrateySpineRigAnimationController)

void CrateySpineRigAnimationController::Awake() {
    SpineRigAnimationController::Awake();
    CheckTriggerFields({{"necklaceFinishedTrigger", necklaceFinishedTrigger}});
}

}  // namespace nookery
