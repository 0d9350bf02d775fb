/*
 * Binds an album cell to one minigame and shows its picture once the challenge is complete.
 * Initialize stores the id that Earned and PopUpPanel work on later; both ask the challenge
 * manager afresh, so the earned state is not cached here.
 */
#include "src/minigames/framework/PhotoCell.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/ChallengeManager.h"

namespace nookery {
ENGINE_REGISTER(PhotoCell)
ENGINE_METHOD(PhotoCell, PopUpPanel)

namespace {
ChallengeAsset* AssetOf(MinigameID id) {
    auto* challenges = ChallengeManager::IfAvailable();
    return challenges ? challenges->GetChallengeByID(id) : nullptr;
}
}  // namespace

bool PhotoCell::Earned() const {
    ChallengeAsset* asset = AssetOf(minigameID);
    ChallengeAsset::Challenge* challenge = asset ? asset->GetChallenge() : nullptr;
    return challenge && challenge->IsChallengeComplete();
}

void PhotoCell::Initialize(MinigameID id, engine::Color colour, engine::Material* material) {
    // The album switches off cells that have no photo and reuses the same cells for other pages,
    // so a cell may arrive here inactive.
    gameObject()->SetActive(true);
    if (cellColourImage) cellColourImage->color = colour;
    if (numberText && material) numberText->SetMaterial(material);
    // Has to be set before Earned is asked below, since Earned reads minigameID and would
    // otherwise answer for the previous photo.
    minigameID = id;
    ChallengeAsset* asset = AssetOf(id);
    if (!asset || !asset->GetChallenge()) return;  // a data error: the cell keeps what it showed
    if (polaroid) polaroid->SetActive(Earned());
    if (polaroidImage) polaroidImage->sprite = asset->challengeImage;
}

void PhotoCell::PopUpPanel() {
    // Earned is also false when the manager, asset or challenge is missing, so such a cell ignores
    // the tap.
    if (!Earned() || !polaroidPopUpPanel) return;
    ChallengeAsset* asset = AssetOf(minigameID);
    polaroidPopUpPanel->SetActive(true);
    if (auto* big = polaroidPopUpPanel->GetComponentInChildren<engine::ui::Image>(true))
        big->sprite = asset ? asset->challengeImage : nullptr;
}

}  // namespace nookery
