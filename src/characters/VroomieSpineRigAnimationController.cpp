/*
 * Extends the base driver's wake-up with a check of Vroomie's own trigger names.
 */
#include "src/characters/VroomieSpineRigAnimationController.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(VroomieSpineRigAnimationController)

void VroomieSpineRigAnimationController::Awake() {
    // Runs first because the check needs the animator that the base may have to look up.
    SpineRigAnimationController::Awake();
    CheckTriggerFields({{"watchConesTrigger", watchConesTrigger}, {"jumpTrigger", jumpTrigger}, {"crashTrigger", crashTrigger}, {"bounceIdleBreakerTrigger", bounceIdleBreakerTrigger}, {"celebrateTrigger", celebrateTrigger}});
}

}  // namespace nookery
