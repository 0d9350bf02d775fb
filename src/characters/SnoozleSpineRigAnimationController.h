#pragma once
// Snoozle's driver: he sleeps while he lies on a bed (an object tagged "Bed") and celebrates every few
// successful whacks in the whack-a-mole game.
#include <string>

#include "src/characters/SpineRigAnimationController.h"

namespace nookery {

class SnoozleSpineRigAnimationController : public SpineRigAnimationController {
    ENGINE_OBJECT(SnoozleSpineRigAnimationController, SpineRigAnimationController)
public:
    std::string sleepTrigger = "Sleep";
    bool sleeping = false;
    int numberOfWhacksToActivateAnimation = 3;
    int currentWhacks = 0;
    template <class V>
    void Fields(V& v) {
        v("sleepTrigger", sleepTrigger);
        v("sleeping", sleeping);
        v("numberOfWhacksToActivateAnimation", numberOfWhacksToActivateAnimation);
        v("currentWhacks", currentWhacks);
    }

    void WhackAMoleSuccessfulWack();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Sleep(bool asleep);
};

}  // namespace nookery
