#include "src/minigames/framework/AllPolaroidsCollectedPanel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/services/PanelLookup.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(AllPolaroidsCollectedPanel)
ENGINE_METHOD(AllPolaroidsCollectedPanel, PlayVideo)

using Quillforge::QFAudioManager;

void AllPolaroidsCollectedPanel::OnShow() {
    if (videoPlayer) videoPlayer->SetActive(false);
    if (blur) blur->SetActive(true);
    if (panel) panel->SetActive(true);
}

void AllPolaroidsCollectedPanel::PlayVideo() {
    if (blur) blur->SetActive(false);
    if (panel) panel->SetActive(false);
    if (videoPlayer) videoPlayer->SetActive(true);
    QFAudioManager::PauseMusic(0);
    if (audioCip) QFAudioManager::Play(audioCip, false, 1.0f);
    playing_ = StartRoutine(PlayOut());
}

engine::Routine AllPolaroidsCollectedPanel::PlayOut() {
    co_await engine::RealSeconds(videoLength);  // the game is paused
    playing_ = {};
    EndOfVideoReached();
}

void AllPolaroidsCollectedPanel::EndOfVideoReached() { Hide(); }

void AllPolaroidsCollectedPanel::OnHide() {
    if (playing_.IsRunning()) StopRoutine(playing_);
    if (Minigame* game = Minigame::IfAvailable()) game->Unpause();
    if (exitAfterShow) {
        if (RoomManager* rooms = RoomManager::IfAvailable()) rooms->StartRoutine(rooms->ExitMinigame());
    } else if (auto* hud = FindPanel<MinigamePanel>()) {
        hud->Show();
    }
}

}  // namespace nookery
