/*
 * Shows the message first, and on PlayVideo swaps it for the room's clip. Playback ends through
 * the player's loopPointReached or, without a player, through the timed PlayOut routine; both call
 * Hide. OnHide undoes the subscription, unpauses the minigame and then leaves it or brings back
 * its panel.
 */
#include "src/minigames/framework/AllPolaroidsCollectedPanel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/services/PanelLookup.h"
#include "engine/ui/RawImage.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(AllPolaroidsCollectedPanel)
ENGINE_METHOD(AllPolaroidsCollectedPanel, PlayVideo)

using Quillforge::QFAudioManager;

void AllPolaroidsCollectedPanel::Awake() {
    Panel::Awake();
    engine::VideoPlayer* player = Player();
    if (!player) return;
    texture_ = engine::RenderTexture::Create(720, 720, "CelebrationTexture");
    player->renderMode = engine::VideoRenderMode::RenderTexture;
    player->targetTexture = texture_;
    // The player draws into the texture and the RawImage on the same object displays it, so both
    // must hold the same one.
    if (auto* screen = videoPlayer->GetComponent<engine::ui::RawImage>()) screen->renderTexture = texture_;
}

engine::VideoPlayer* AllPolaroidsCollectedPanel::Player() const {
    return videoPlayer ? videoPlayer->GetComponent<engine::VideoPlayer>() : nullptr;
}

void AllPolaroidsCollectedPanel::OnShow() {
    if (videoPlayer) videoPlayer->SetActive(false);
    if (blur) blur->SetActive(true);
    if (panel) panel->SetActive(true);
}

void AllPolaroidsCollectedPanel::PlayVideo() {
    if (blur) blur->SetActive(false);
    if (panel) panel->SetActive(false);
    QFAudioManager::PauseMusic(0);
    if (audioCip) QFAudioManager::Play(audioCip, false, 1.0f);
    engine::VideoPlayer* player = Player();
    if (player) {
        Minigame* game = Minigame::IfAvailable();
        // A negative room number would become a huge size_t and fail the range test below, which
        // leaves the player on its own clip.
        size_t room = static_cast<size_t>(RoomManager::FindRoomFromMinigame(game ? game->RoomSceneName() : ""));
        if (room < roomClips.size() && roomClips[room]) player->clip = roomClips[room];
        player->loopPointReached.Add(this, &AllPolaroidsCollectedPanel::EndOfVideoReached);
    }
    // OnShow switched this object off, so it is switched on again before Play is called.
    if (videoPlayer) videoPlayer->SetActive(true);
    if (player)
        player->Play();
    else
        playing_ = StartRoutine(PlayOut());
}

engine::Routine AllPolaroidsCollectedPanel::PlayOut() {
    co_await engine::RealSeconds(videoLength);  // the game is paused
    // Emptied before Hide, so OnHide does not try to stop the very routine that is closing the
    // panel.
    playing_ = {};
    Hide();
}

void AllPolaroidsCollectedPanel::EndOfVideoReached(engine::VideoPlayer&) { Hide(); }

void AllPolaroidsCollectedPanel::OnHide() {
    if (playing_.IsRunning()) StopRoutine(playing_);
    // Pairs with the Add in PlayVideo; without it, showing the panel again would subscribe a
    // second time.
    if (engine::VideoPlayer* player = Player())
        player->loopPointReached.Remove(this, &AllPolaroidsCollectedPanel::EndOfVideoReached);
    Minigame* game = Minigame::IfAvailable();
    RoomManager* rooms = RoomManager::IfAvailable();
    if (!game || (rooms && rooms->IsTransitionRunning())) return;  // closed as the minigame is left
    game->Unpause();
    if (exitAfterShow) {
        // Started on the RoomManager, so leaving does not hang on a routine of the panel that is
        // closing.
        if (rooms) rooms->StartRoutine(rooms->ExitMinigame());
    } else if (auto* hud = FindPanel<MinigamePanel>()) {
        hud->Show();
    }
}

}  // namespace nookery
