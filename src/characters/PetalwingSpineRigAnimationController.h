#pragma once
// Petalwing's driver: the names of the animations that minigames and scenes set on its animator.
#include <string>
#include <vector>

#include "src/characters/SpineRigAnimationController.h"

namespace nookery {

class PetalwingSpineRigAnimationController : public SpineRigAnimationController {
    ENGINE_OBJECT(PetalwingSpineRigAnimationController, SpineRigAnimationController)
public:
    std::string bopLeftTrigger = "BopLeftTrigger";
    std::string bopRightTrigger = "BopRightTrigger";
    std::string tailSprinkleTrigger = "TailSprinkleTrigger";
    std::string growFlowersTrigger = "GrowFlowersTrigger";
    template <class V>
    void Fields(V& v) {
        v("bopLeftTrigger", bopLeftTrigger);
        v("bopRightTrigger", bopRightTrigger);
        v("tailSprinkleTrigger", tailSprinkleTrigger);
        v("growFlowersTrigger", growFlowersTrigger);
    }

    void Awake() override;
};

}  // namespace nookery
