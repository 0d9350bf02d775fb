#pragma once
// Cratey's driver: the names of the animations that minigames and scenes set on its animator.
#include <string>
#include <vector>

#include "src/characters/SpineRigAnimationController.h"

namespace nookery {

class CrateySpineRigAnimationController : public SpineRigAnimationController {
    ENGINE_OBJECT(CrateySpineRigAnimationController, SpineRigAnimationController)
public:
    std::string necklaceFinishedTrigger = "NecklaceFinishedTrigger";
    template <class V>
    void Fields(V& v) {
        v("necklaceFinishedTrigger", necklaceFinishedTrigger);
    }

    void Awake() override;
};

}  // namespace nookery
