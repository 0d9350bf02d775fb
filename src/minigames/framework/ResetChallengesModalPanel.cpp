/*
 * Confirming the panel resets the challenges first, then sets up every paw print found and the
 * HUD's photo count again, and hides the panel last.
 */
#include "src/minigames/framework/ResetChallengesModalPanel.h"

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/minigames/framework/OverworldPawPrint.h"

namespace nookery {
ENGINE_REGISTER(ResetChallengesModalPanel)
ENGINE_METHOD(ResetChallengesModalPanel, ResetChallengesConfirmationPressed)

void ResetChallengesModalPanel::ResetChallengesConfirmationPressed() {
    // Without a ChallengeManager nothing is reset, but the paw prints and the HUD are still set up
    // again and the panel still closes.
    if (auto* challenges = ChallengeManager::IfAvailable()) challenges->ResetAllChallenges();
    std::vector<OverworldPawPrint*> paws = engine::FindObjectsOfType<OverworldPawPrint>();
    engine::Log::Info("Found " + std::to_string(paws.size()) + " instances with this script attached");
    for (OverworldPawPrint* paw : paws) paw->SetupStarTracker();
    if (overworldHUDPanel) overworldHUDPanel->SetPhotoCount(false);
    Hide();
}

}  // namespace nookery
