/*
 * Runs a minigame from entry to exit and links it to the shared services. Start takes over from
 * the room's camera input, sets up panels, challenge and timers, and starts the music; ExitPressed
 * undoes this, books the time and raises MinigameEnd. In between, games report progress through
 * the challenge calls, which pass the current challenge to ChallengeManager. Services are looked
 * up at each use and skipped when absent, so a scene can run without them.
 */
#include "src/minigames/framework/Minigame.h"

#include "engine/app/Time.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "src/core/PlayMode.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/minigames/framework/AllPolaroidsCollectedPanel.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/framework/MinigameCameraFit.h"
#include "src/minigames/framework/HintPanel.h"
#include "src/minigames/framework/PolaroidPanel.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/services/PanelLookup.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/services/SwrveManager.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/tutorials/FTUManager.h"

namespace nookery {
ENGINE_REGISTER(Minigame)

using Quillforge::QFAudioManager;
using Quillforge::QFPlayerPrefs;

namespace {
// Callers must test the result: it is null while the service does not exist.
template <class T>
T* Service() {
    return T::IfAvailable();
}
constexpr float kMusicFade = 1.0f;
constexpr float kMusicVolume = 0.1f;

// Initialising this constant registers the callbacks before any minigame exists, so those using
// the instance ask Available() at each call. The constant's own value is not needed.
[[maybe_unused]] const bool kAnswersPlayMode = PlayMode::AnswerMinigame({
    .running = [] { return Minigame::Available(); },
    .camera = []() -> engine::Camera* { return Minigame::Available() ? Minigame::Instance()->MinigameCamera() : nullptr; },
    .owns = [](const engine::GameObject* g) { return g->GetComponentInParent<Minigame>(true) != nullptr; },
    .disableInput = [](float seconds) {
        if (Minigame::Available()) Minigame::Instance()->DisableInput(seconds);
    },
});
}  // namespace

// Derived games run this before their own setup, because it finds the cameras and timers they may
// use. The minigame's panel is shown first, and its reset button is set once the challenge has
// been configured.
void Minigame::Start() {
    if (PanelManager::Available()) PanelManager::Instance()->ShowPanel<MinigamePanel>();
    mainCamera = engine::Camera::main();
    if (mainCamera) {
        raycaster = mainCamera->GetComponent<engine::ui::PhysicsRaycaster>();
        // Stays off until ExitPressed turns it on again, so taps in the minigame do not reach
        // objects of the room behind it.
        if (raycaster) raycaster->SetEnabled(false);
    }
    if (engine::GameObject* camObject = engine::GameObject::FindWithTag("MinigameCamera"))
        minigameCamera = camObject->GetComponent<engine::Camera>();
    // Laid out for 16:9: narrower screens see the whole width.
    if (minigameCamera && !minigameCamera->GetComponent<MinigameCameraFit>())
        minigameCamera->gameObject()->AddComponent<MinigameCameraFit>();
    MinigameStart.Invoke(id);
    if (auto* ftu = Service<FTUManager>()) {
        ftu->ResetStage();
        ftu->ShowFTU(id, true);
    }
    if (auto* challenges = Service<ChallengeManager>()) challenges->EnteredMinigame();
    SetupChallengeUI();
    if (auto* panel = FindPanel<MinigamePanel>()) panel->ShowResetButton(showResetButton);
    QFPlayerPrefs::SetInt(MinigamesPlayedKey, QFPlayerPrefs::GetInt(MinigamesPlayedKey, 0) + 1);
    StartRoutine(PlayWhenReady());
    engine::GameObject* timerObject = engine::GameObject::Create("MinigameTimer", transform());
    minigameTimer = timerObject->AddComponent<Timer>();
    minigameTimer->StartTimer();
    // The second timer measures work on an open challenge. If the challenge is missing or already
    // complete it is never made, and ChallengeEvent then reports 0 seconds.
    ChallengeAsset::Challenge* challenge = GetChallenge();
    if (challenge && !challenge->IsChallengeComplete()) {
        challengeMinigameTimer = engine::GameObject::Create("ChallengeMinigameTimer", transform())->AddComponent<Timer>();
        challengeMinigameTimer->StartTimer();
    }
    if (auto* rooms = Service<RoomManager>()) rooms->IncrementPrefValue(true, engine::EnumName(id));
}

engine::Routine Minigame::PlayWhenReady() {
    // The routine holds its own shared pointer, so the clip stays alive across the waits even if
    // minigameClip is changed meanwhile.
    std::shared_ptr<engine::AudioClip> clip = minigameClip;
    if (!clip) co_return;
    if (!clip->loaded()) clip->LoadAudioData();
    while (clip->loading()) co_await engine::NextFrame();
    QFAudioManager::PlayMusic(clip, kMusicFade, kMusicVolume, true, QFAudioManager::FadeTypes::FadeOutFadeIn, true);
}

void Minigame::MinigameTimeEvent() {
    std::string key = std::string(RoomManager::MinigameTimePrefix) + engine::SceneManager::GetActiveScene().name();
    float seconds = minigameTimer ? minigameTimer->GetTimeValue() : 0.0f;
    float total = QFPlayerPrefs::GetFloat(key, 0.0f) + seconds;
    QFPlayerPrefs::SetFloat(key, total);
    std::string text = minigameTimer ? minigameTimer->GetTime() : Timer::FormatTime(0);
    std::string name = engine::EnumName(id);
    if (auto* ftu = Service<FTUManager>()) ftu->TrackPostFTU(std::nullopt, std::nullopt, name, text);
    if (auto* swrve = Service<SwrveManager>()) swrve->SendTimeEvent("TimeInMinigame", "Time", text, name, "", total);
    if (auto* analytics = Service<Quillforge::QFAnalyticsManager>()) {
        RoomManager* rooms = Service<RoomManager>();
        Room* room = rooms ? rooms->ActiveRoom() : nullptr;
        analytics->SendMinigameEndEvent(name, minigameTimer ? minigameTimer->GetTimeSeconds(2) : 0.0,
                                        room ? room->gameObject()->name : std::string());
    }
    // Leaving reports an unfinished challenge as failed; ChallengeEvent itself drops the report if
    // the challenge is complete.
    ChallengeEvent(false);
    if (minigameTimer) minigameTimer->StopTimer();
}

void Minigame::ExitPressed() {
    // Left while the unboxing or a photo held time still (the back key): the room must not come back frozen,
    // and the minigame's own screens go with it.
    Unpause();
    HideOwnPanels();
    MinigameTimeEvent();
    // The minigame's sounds are stopped before the room's music starts, so that the stop does not
    // take the new music with it.
    QFAudioManager::StopAll(1.0f);
    if (auto* rooms = Service<RoomManager>()) rooms->PlayBackgroundMusic();
    if (auto* ftu = Service<FTUManager>()) ftu->HideFTU();
    if (mainCamera && raycaster) raycaster->SetEnabled(true);
    if (auto* challenges = Service<ChallengeManager>()) challenges->ResetCurrentStepNumber();
    // Raised last, so listeners find time running, the visit booked and the room's input back on.
    MinigameEnd.Invoke(id);
}

void Minigame::HideOwnPanels() {
    auto hide = [](Panel* p) {
        // Panels not on screen are left alone, so their hide handling does not run for nothing.
        if (p && p->isBeingPresented) p->Hide();
    };
    hide(FindPanel<HintPanel>());
    hide(FindPanel<PolaroidPanel>());
    hide(FindPanel<BoxDeliveryPanel>());
    hide(FindPanel<AllPolaroidsCollectedPanel>());
}

// ---- Pausing ----

void Minigame::Pause() {
    // Paused is one flag shared with PauseWithMusic, not a counter. The first pause decides
    // whether sound stops: a Pause after PauseWithMusic does nothing, and a single Unpause ends
    // either kind.
    if (Paused) return;
    engine::Time::SetTimeScale(0);
    QFAudioManager::PauseAll();
    Paused = true;
}

void Minigame::Unpause() {
    if (!Paused) return;
    // The scale returns to 1, not to a value saved at the pause.
    engine::Time::SetTimeScale(1);
    QFAudioManager::ResumeAll();
    Paused = false;
}

void Minigame::PauseWithMusic() {
    if (Paused) return;
    engine::Time::SetTimeScale(0);
    Paused = true;
}

// ---- The challenge ----

ChallengeAsset* Minigame::GetChallengeAsset() const {
    auto* challenges = Service<ChallengeManager>();
    return challenges ? challenges->GetChallengeByID(id) : nullptr;
}

// Null when the manager or this minigame's asset is absent, so callers check it or pass it on as
// it is.
ChallengeAsset::Challenge* Minigame::GetChallenge() const {
    ChallengeAsset* asset = GetChallengeAsset();
    return asset ? asset->GetChallenge() : nullptr;
}

// Both the manager and the hint panel get the same challenge, which may be null; HintPanel then
// leaves its display unchanged.
void Minigame::SetupChallengeUI() {
    ChallengeAsset::Challenge* challenge = GetChallenge();
    if (auto* challenges = Service<ChallengeManager>()) challenges->Reconfigure(challenge);
    if (auto* hints = FindPanel<HintPanel>()) hints->Configure(challenge);
}

void Minigame::CheckChallenge(const engine::Material* material) {
    if (auto* challenges = Service<ChallengeManager>()) challenges->ProgressChallengeByMaterial(GetChallenge(), material);
}

void Minigame::CheckChallengeStep(int index) {
    if (auto* challenges = Service<ChallengeManager>()) challenges->ProgressChallengeByStep(GetChallenge(), index);
}

void Minigame::ResetChallenge() {
    if (auto* challenges = Service<ChallengeManager>()) challenges->ResetChallenge(GetChallenge());
}

void Minigame::ChallengeEvent(bool success) {
    ChallengeAsset::Challenge* challenge = GetChallenge();
    // A success passes this test even though the challenge is complete by then.
    if (!success && challenge && challenge->IsChallengeComplete()) return;
    auto* analytics = Service<Quillforge::QFAnalyticsManager>();
    if (!analytics) return;
    RoomManager* rooms = Service<RoomManager>();
    Room* room = rooms ? rooms->ActiveRoom() : nullptr;
    analytics->SendChallengeEvent(success, GetMinigameRounds(),
                                  challengeMinigameTimer ? challengeMinigameTimer->GetTimeSeconds(2) : 0.0,
                                  engine::EnumName(id), room ? room->gameObject()->name : std::string());
}

// Reads the stored entry count, with 0 for a minigame that has no entry yet.
int Minigame::GetMinigameRounds() const {
    return QFPlayerPrefs::GetInt(std::string(RoomManager::MinigameEnterPrefix) + engine::EnumName(id), 0);
}

// Decides whether RandomUniqueItems may force its include item into the draw: the challenge must
// be open and have at least one step still to do.
bool Minigame::IncludeWanted(MinigameID challengeId) const {
    auto* challenges = Service<ChallengeManager>();
    ChallengeAsset* asset = challenges ? challenges->GetChallengeByID(challengeId) : nullptr;
    ChallengeAsset::Challenge* challenge = asset ? asset->GetChallenge() : nullptr;
    if (!challenge || challenge->IsChallengeComplete()) return false;
    return std::any_of(challenge->challengeSteps.begin(), challenge->challengeSteps.end(),
                       [](const ChallengeStep& s) { return !s.complete; });
}

void Minigame::DisableInput(float time) { StartRoutine(DisableInputFor(time)); }

// Raises a flag for the given time; it blocks nothing by itself, so games have to ask
// InputDisabled().
engine::Routine Minigame::DisableInputFor(float time) {
    inputDisabled_ = true;
    co_await engine::Seconds(time);
    inputDisabled_ = false;
}

}  // namespace nookery
