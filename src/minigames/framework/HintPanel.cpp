/*
 * Fills the hint panel from a challenge and leads back to the minigame's panel when it closes.
 * Configure hides the three layouts, then shows and fills the one named by hintShowType. It works
 * from the state at the time of the call, so it must be called again after the challenge or its
 * progress changes.
 */
#include "src/minigames/framework/HintPanel.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/services/PanelLookup.h"

namespace nookery {
ENGINE_REGISTER(HintPanel)

void HintPanel::Configure(ChallengeAsset::Challenge* challenge) {
    // Without a challenge the panel keeps whatever it showed before.
    if (!challenge) return;
    if (defaultShowObject) defaultShowObject->gameObject()->SetActive(false);
    if (quantityShowObject) quantityShowObject->SetActive(false);
    if (completeShowObject) completeShowObject->gameObject()->SetActive(false);
    switch (challenge->hintShowType) {
        case HintShowType::Complete:
            if (completeShowObject) {
                completeShowObject->gameObject()->SetActive(true);
                completeShowObject->Configure(challenge->bigHintOverride, challenge);
            }
            break;
        case HintShowType::Quantity: {
            if (quantityShowObject) quantityShowObject->SetActive(true);
            if (!quantityLayoutParent) break;
            // The cells are made anew at every refresh; the old ones go now, not at the end of the frame.
            std::vector<engine::Transform*> old = quantityLayoutParent->children();
            // The loop runs over a copied list of children, since detaching a child changes the
            // parent's own list.
            for (engine::Transform* child : old) {
                child->SetParent(nullptr);
                engine::Destroy(child->gameObject());
            }
            if (!quantityCellPrefab) break;
            // One cell per step, in step order: three steps with two complete give three cells,
            // two of them ticked.
            for (const ChallengeStep& step : challenge->challengeSteps) {
                engine::GameObject* made = engine::Instantiate(quantityCellPrefab->gameObject(), quantityLayoutParent.get());
                made->SetActive(true);
                if (auto* cell = made->GetComponent<QuantityCell>()) cell->Configure(step);
            }
            break;
        }
        case HintShowType::Default:
            if (defaultShowObject) {
                defaultShowObject->gameObject()->SetActive(true);
                defaultShowObject->Configure(challenge->heroCharacter, challenge);
            }
            break;
        // The three layouts stay hidden here, leaving the picture to the game.
        case HintShowType::Custom:
            break;
    }
}

// Shows the minigame's panel again only while a minigame exists and no room transition runs;
// otherwise that panel would reappear over the room being entered.
void HintPanel::OnHide() {
    if (!Minigame::IfAvailable()) return;
    RoomManager* rooms = RoomManager::IfAvailable();
    if (rooms && rooms->IsTransitionRunning()) return;  // closed as the minigame is left
    if (auto* panel = FindPanel<MinigamePanel>()) panel->Show();
}

}  // namespace nookery
