/*
 * Forwards the buttons of the panel over a minigame to the parts that do the work: the challenge
 * and room managers for back, HintPanel for hints, the running Minigame for reset and
 * PolaroidPanel for the photo. They are looked up at the press, and a step whose target is absent
 * is skipped. OnShow decides whether the way back is offered, and ShowBackButton can bring it in
 * later.
 */
#include "src/minigames/framework/MinigamePanel.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/minigames/framework/HintPanel.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/framework/PolaroidPanel.h"
#include "src/services/PanelLookup.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/tutorials/FTUController.h"
#include "src/tutorials/FTUHandPanel.h"

namespace nookery {
ENGINE_REGISTER(MinigamePanel)
ENGINE_METHOD(MinigamePanel, BackButtonPressed)
ENGINE_METHOD(MinigamePanel, HintButtonPressed)
ENGINE_METHOD(MinigamePanel, ResetButtonPressed)
ENGINE_METHOD(MinigamePanel, PolaroidSelected)

using Quillforge::QFAudioManager;

void MinigamePanel::OnShow() {
    minigame = engine::FindObjectOfType<Minigame>();
    // A game without the beginner tutorial never holds the way back.
    bool beginnerDone = true;
    // Back is held only while a Beginner tutorial exists and is not complete; with no controller
    // or no such tutorial the button shows.
    if (auto* ftu = FTUController::IfAvailable(); ftu && ftu->GetFTU(FTUType::Beginner))
        beginnerDone = ftu->GetIsFTUComplete(FTUType::Beginner);
    if (backButton) backButton->SetActive(beginnerDone);
}

void MinigamePanel::BackButtonPressed() {
    // The device back key gets here without touching the button, so a hidden button has to refuse
    // the press too. With no backButton wired the press goes through.
    if (backButton && !backButton->activeSelf()) return;
    bool unboxing = false;
    if (auto* challenges = ChallengeManager::IfAvailable()) unboxing = challenges->TryBeginUnboxing(true);
    // Stands before the early return, so the tutorial hand goes away whether an unboxing begins or
    // not.
    if (auto* hand = FindPanel<FTUHandPanel>()) hand->Hide();
    if (unboxing) return;  // the unboxing leaves the minigame when it closes
    if (RoomManager::Available()) RoomManager::Instance()->StartRoutine(RoomManager::Instance()->ExitMinigame());
}

void MinigamePanel::HintButtonPressed() {
    if (auto* hints = FindPanel<HintPanel>()) hints->Show();
}

void MinigamePanel::ResetButtonPressed() {
    if (Minigame* game = Minigame::IfAvailable()) game->ResetButtonPressed();
}

void MinigamePanel::PolaroidSelected() {
    Minigame* game = Minigame::IfAvailable();
    if (!game) return;
    game->PauseWithMusic();
    auto* challenges = ChallengeManager::IfAvailable();
    ChallengeAsset* asset = game->GetChallengeAsset();
    // The asset and the challenge manager may be missing independently: the viewer still opens,
    // with null pictures and empty texts in their place.
    if (auto* viewer = FindPanel<PolaroidPanel>())
        viewer->Show(asset ? asset->challengeImage : nullptr, challenges ? challenges->GetChallengePawImage() : nullptr,
                     challenges ? challenges->GetChallengeRoomName() : std::string(),
                     challenges ? challenges->GetChallengeNumber() : std::string());
}

void MinigamePanel::ShowResetButton(bool show) {
    if (resetButton) resetButton->SetActive(show);
}

void MinigamePanel::ShowBackButton() {
    if (backButton) backButton->SetActive(true);
}

void MinigamePanel::ShowChallengeComplete(bool show) {
    if (challengeComplete) challengeComplete->SetActive(show);
    Minigame* game = Minigame::IfAvailable();
    // The clip is requested whatever show is, so hiding the ribbon goes through PlayMusic as well.
    // Without a running minigame or a clip the current music is left alone.
    if (game && game->MinigameClip())
        QFAudioManager::PlayMusic(game->MinigameClip(), 1.0f, 0.15f, true, QFAudioManager::FadeTypes::FadeOutFadeIn,
                                  true);
}

}  // namespace nookery
