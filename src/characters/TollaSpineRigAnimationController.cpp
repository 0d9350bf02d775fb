/*
 * Extends the base driver's wake-up with a check of Tolla's own trigger names.
 */
#include "src/characters/TollaSpineRigAnimationController.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(TollaSpineRigAnimationController)

void TollaSpineRigAnimationController::Awake() {
    // Must come first: it fills in an unset animator, and CheckTriggerFields checks nothing
    // without one.
    SpineRigAnimationController::Awake();
    // Each pair holds the field name to log and its current value; a trigger field added to the
    // class needs its own pair here to be checked.
    CheckTriggerFields({{"tennisIdleTrigger", tennisIdleTrigger}, {"jumpTrigger", jumpTrigger}, {"dressUpPoseTrigger", dressUpPoseTrigger}, {"celebrateTrigger", celebrateTrigger}, {"edgeWaveTrigger", edgeWaveTrigger}, {"tollaDressUpArmsOutTrigger", tollaDressUpArmsOutTrigger}, {"tollaDressUpHandsOnHipsTrigger", tollaDressUpHandsOnHipsTrigger}, {"tollaDressUpStandOnOneLegTrigger", tollaDressUpStandOnOneLegTrigger}, {"tollaTennisForehandTrigger", tollaTennisForehandTrigger}, {"tollaTennisBackhandTrigger", tollaTennisBackhandTrigger}, {"tollaBeautyParlorAwwTrigger", tollaBeautyParlorAwwTrigger}, {"tollaBeautyParlorWowTrigger", tollaBeautyParlorWowTrigger}});
}

}  // namespace nookery
