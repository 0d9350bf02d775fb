/*
 * Picks what the hint bubble shows from the running minigame's challenge: nothing once it is
 * rewarded, otherwise the sprite of the first unfinished step, or the complete sprite when no step
 * is left.
 */
#include "src/minigames/framework/MinigameHintBubble.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/services/PanelLookup.h"

namespace nookery {
ENGINE_REGISTER(MinigameHintBubble)

void MinigameHintBubble::Awake() {
    // Cleared before the base Awake runs, so that it already sees no offset and no followed
    // object.
    followOffset = {0, 0, 0};
    followObject = nullptr;
    following = false;
    HintBubble::Awake();
}

void MinigameHintBubble::Configure() {
    Minigame* game = Minigame::IfAvailable();
    if (!game) return;
    ChallengeAsset::Challenge* challenge = game->GetChallenge();
    MinigamePanel* panel = FindPanel<MinigamePanel>();
    if (panel) panel->ShowChallengeComplete(false);
    if (challenge && challenge->Rewarded()) {
        gameObject()->SetActive(false);
        if (panel) panel->ShowChallengeComplete(true);
        if (bgSpriteIfNeeded) bgSpriteIfNeeded->SetActive(false);
        return;
    }
    // Steps count in list order: with the first done and the next two open, the second one's
    // sprite shows. Without a challenge this stays null as well, and the complete mark shows.
    ChallengeStep* next = nullptr;
    if (challenge)
        for (ChallengeStep& s : challenge->challengeSteps)
            if (!s.complete) {
                next = &s;
                break;
            }
    if (completeGO) completeGO->SetActive(next == nullptr);
    SetSprite(next ? next->sprite : completeSprite);
}

}  // namespace nookery
