/*
 * Adds single trigger names to the base driver, which Awake checks and logs but never sets.
 */
#pragma once
// Vroomie's driver: the names of the animations that minigames and scenes set on its animator.
#include <string>
#include <vector>

#include "src/characters/SpineRigAnimationController.h"

namespace nookery {

class VroomieSpineRigAnimationController : public SpineRigAnimationController {
    ENGINE_OBJECT(VroomieSpineRigAnimationController, SpineRigAnimationController)
public:
    std::string watchConesTrigger = "WatchConesTrigger";
    std::string jumpTrigger = "JumpTrigger";
    std::string crashTrigger = "CrashTrigger";
    // Not part of the idleBreakers list, so the idle loop does not play it unless an entry there
    // has the same id.
    std::string bounceIdleBreakerTrigger = "BounceIdleBreakerTrigger";
    // Independent of the base's celebrateTriggers, the list behind SetCelebrationTrigger.
    std::string celebrateTrigger = "CelebrateTrigger";
    template <class V>
    void Fields(V& v) {
        v("watchConesTrigger", watchConesTrigger);
        v("jumpTrigger", jumpTrigger);
        v("crashTrigger", crashTrigger);
        v("bounceIdleBreakerTrigger", bounceIdleBreakerTrigger);
        v("celebrateTrigger", celebrateTrigger);
    }

    void Awake() override;
};

}  // namespace nookery
