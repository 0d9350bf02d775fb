/*
 * Handles one tap on a flower: it plays the note, triggers a bop to one side and reports the
 * flower's sprite to the challenge. The animator and the challenge manager are both optional, and
 * the note sounds without them.
 */
#include "src/minigames/fairygarden/SingingFlowersMinigame.h"

#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/fairygarden/SingingFlowersFlower.h"
#include "src/minigames/framework/ChallengeManager.h"

namespace nookery {
ENGINE_REGISTER(SingingFlowersMinigame)

void SingingFlowersMinigame::ProcessFlowerTapped(SingingFlowersFlower* flower) {
    if (!flower) return;
    flower->Sing();
    if (animationController && animationController->animator) {
        // Draws of 0 to 4 bop left and draws of 5 or more bop right.
        int r = engine::Random::Range(0, 10);
        animationController->animator->SetTrigger(r > 4 ? animationController->bopRightTrigger
                                                        : animationController->bopLeftTrigger);
    }
    if (ChallengeManager* challenges = ChallengeManager::IfAvailable())
        challenges->ProgressChallengeSpriteList(GetChallenge(), {flower->GetSprite()});
}

}  // namespace nookery
