/*
 * Adds a set of single trigger names to the base driver, each a string with a default that Fields
 * exposes under the member's own name. The class never sets these triggers itself: Awake only
 * checks them against the controller. Since the base's SetTrigger is protected, outside code that
 * wants one played reads the name and uses the public animator.
 */
#pragma once
// Tolla's driver: the names of the animations that minigames and scenes set on its animator.
#include <string>
#include <vector>

#include "src/characters/SpineRigAnimationController.h"

namespace nookery {

class TollaSpineRigAnimationController : public SpineRigAnimationController {
    ENGINE_OBJECT(TollaSpineRigAnimationController, SpineRigAnimationController)
public:
    std::string tennisIdleTrigger = "TennisIdle";
    std::string jumpTrigger = "JumpTrigger";
    std::string dressUpPoseTrigger = "DressUpPoseTrigger";
    // Separate from the base's celebrateTriggers list, which SetCelebrationTrigger reads; changing
    // this name does not change that list.
    std::string celebrateTrigger = "CelebrateTrigger";
    std::string edgeWaveTrigger = "EdgeWaveTrigger";
    std::string tollaDressUpArmsOutTrigger = "TDUArmsOutTrigger";
    std::string tollaDressUpHandsOnHipsTrigger = "TDUHandsOnHipsTrigger";
    std::string tollaDressUpStandOnOneLegTrigger = "TDUStandOneLegTrigger";
    std::string tollaTennisForehandTrigger = "ForehandTrigger";
    std::string tollaTennisBackhandTrigger = "BackhandTrigger";
    std::string tollaBeautyParlorAwwTrigger = "BPAwwTrigger";
    std::string tollaBeautyParlorWowTrigger = "BPWowTrigger";
    // Hides the base class's Fields and visits only the names added here.
    template <class V>
    void Fields(V& v) {
        v("tennisIdleTrigger", tennisIdleTrigger);
        v("jumpTrigger", jumpTrigger);
        v("dressUpPoseTrigger", dressUpPoseTrigger);
        v("celebrateTrigger", celebrateTrigger);
        v("edgeWaveTrigger", edgeWaveTrigger);
        v("tollaDressUpArmsOutTrigger", tollaDressUpArmsOutTrigger);
        v("tollaDressUpHandsOnHipsTrigger", tollaDressUpHandsOnHipsTrigger);
        v("tollaDressUpStandOnOneLegTrigger", tollaDressUpStandOnOneLegTrigger);
        v("tollaTennisForehandTrigger", tollaTennisForehandTrigger);
        v("tollaTennisBackhandTrigger", tollaTennisBackhandTrigger);
        v("tollaBeautyParlorAwwTrigger", tollaBeautyParlorAwwTrigger);
        v("tollaBeautyParlorWowTrigger", tollaBeautyParlorWowTrigger);
    }

    void Awake() override;
};

}  // namespace nookery
