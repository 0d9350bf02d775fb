/*
 * Starts a minigame from its badge in a room and keeps the badge's ribbon and polaroid current.
 * Start and LoadRoom, which is subscribed to the room manager's loadedRoom, both read the played
 * flag from the player prefs and the photo state from the challenge manager. A press checks the
 * scene, hides panels in the way, hands zoom and scene to the room manager and then stores the
 * played flag.
 */
#include "src/minigames/framework/MinigameTrigger.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/progression/RewardSequenceAnimationPanel.h"
#include "src/progression/UnlockAdvancedMinigameSubtaskObject.h"
#include "src/services/PanelLookup.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(MinigameTrigger)
ENGINE_METHOD(MinigameTrigger, PlayButtonPressed)

using Quillforge::QFPlayerPrefs;

namespace {
// A missing manager, asset or challenge counts as not earned.
bool PhotoEarned(MinigameID id) {
    auto* challenges = ChallengeManager::IfAvailable();
    ChallengeAsset* asset = challenges ? challenges->GetChallengeByID(id) : nullptr;
    ChallengeAsset::Challenge* challenge = asset ? asset->GetChallenge() : nullptr;
    return challenge && challenge->IsChallengeComplete();
}
}  // namespace

std::string MinigameTrigger::PlayedKey() const { return engine::EnumName(id) + " Played"; }

void MinigameTrigger::Start() {
    if (auto* rooms = RoomManager::Instance()) rooms->loadedRoom.Add(this, &MinigameTrigger::LoadRoom);
    gamePlayed = QFPlayerPrefs::GetBool(PlayedKey(), false);
    if (ribbonIcon) ribbonIcon->SetActive(!gamePlayed);
    SetPolaroids();
}

void MinigameTrigger::LoadRoom() {
    gamePlayed = QFPlayerPrefs::GetBool(PlayedKey(), false);
    if (ribbonIcon) ribbonIcon->SetActive(!gamePlayed);
    SetPolaroids();
}

void MinigameTrigger::SetPolaroids() {
    // Only ever switched on: a reset leaves a shown polaroid until the room is made again.
    if (polaroidIcon && PhotoEarned(id)) polaroidIcon->SetActive(true);
}

void MinigameTrigger::OnPointerClick(engine::ui::PointerEventData&) { PlayButtonPressed(); }

void MinigameTrigger::PlayButtonPressed() {
    // Checked before anything is touched: an unknown scene name leaves the panels, the camera and
    // the played flag as they are.
    if (engine::SceneManager::GetBuildIndexByName(sceneName) < 0) {
        engine::Log::Error("MinigameTrigger: " + gameObject()->name + " names no minigame scene \"" + sceneName +
                           "\"; the room plays on");
        return;
    }
    engine::Vector3 p = transform()->position();
    // Position from the badge, depth from zoomZ: a badge at (3, 1, 0) with the default zoomZ of -6
    // gives (3, 1, -6).
    engine::Vector3 target{p.x, p.y, zoomZ};
    if (auto* reward = FindPanel<RewardSequenceAnimationPanel>()) reward->Hide();
    if (PanelManager::Available())
        if (Panel* roster = PanelManager::Instance()->GetPanel("CharacterTraversalPanel")) roster->Hide();
    RoomManager* rooms = RoomManager::Instance();
    if (!rooms) return;
    rooms->BeginMinigameTransition(target, zoomTime, sceneName);
    // Stored after the transition is requested, so a press without a room manager does not count
    // as played. The ribbon stays as it is until LoadRoom reads the flag again.
    if (!gamePlayed) {
        QFPlayerPrefs::SetBool(PlayedKey(), true);
        gamePlayed = true;
    }
    if (taskUnlockOnMiniGameTrigger) taskUnlockOnMiniGameTrigger->CorrectMinigameSelectedCheck(id);
}

}  // namespace nookery
