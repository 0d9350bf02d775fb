/*
 * Runs the base rig setup first, then hands the four trigger names, each paired with its field's
 * name, to the base class's CheckTriggerFields.
 */
#include "src/characters/PetalwingSpineRigAnimationController.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(PetalwingSpineRigAnimationController)

void PetalwingSpineRigAnimationController::Awake() {
    SpineRigAnimationController::Awake();
    CheckTriggerFields({{"bopLeftTrigger", bopLeftTrigger}, {"bopRightTrigger", bopRightTrigger}, {"tailSprinkleTrigger", tailSprinkleTrigger}, {"growFlowersTrigger", growFlowersTrigger}});
}

}  // namespace nookery
