#include "src/minigames/framework/Minigame.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "src/core/PlayMode.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFPlayerPrefs.h"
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
template <class T>
T* Service() {
    return T::IfAvailable();
}
constexpr float kMusicFade = 1.0f;
constexpr float kMusicVolume = 0.1f;

[[maybe_unused]] const bool kAnswersPlayMode = PlayMode::AnswerMinigame({
    .running = [] { return Minigame::Available(); },
    .camera = []() -> engine::Camera* { return Minigame::Available() ? Minigame::Instance()->MinigameCamera() : nullptr; },
    .owns = [](const engine::GameObject* g) { return g->GetComponentInParent<Minigame>(true) != nullptr; },
    .disableInput = [](float seconds) {
        if (Minigame::Available()) Minigame::Instance()->DisableInput(seconds);
    },
});
}  // namespace

void Minigame::Start() {
    mainCamera = engine::Camera::main();
    if (mainCamera) {
        raycaster = mainCamera->GetComponent<engine::ui::PhysicsRaycaster>();
        if (raycaster) raycaster->SetEnabled(false);
    }
    if (engine::GameObject* camObject = engine::GameObject::FindWithTag("MinigameCamera"))
        minigameCamera = camObject->GetComponent<engine::Camera>();
    MinigameStart.Invoke(id);
    if (auto* ftu = Service<FTUManager>()) {
        ftu->ResetStage();
        ftu->ShowFTU(id, true);
    }
    QFPlayerPrefs::SetInt(MinigamesPlayedKey, QFPlayerPrefs::GetInt(MinigamesPlayedKey, 0) + 1);
    StartRoutine(PlayWhenReady());
    engine::GameObject* timerObject = engine::GameObject::Create("MinigameTimer", transform());
    minigameTimer = timerObject->AddComponent<Timer>();
    minigameTimer->StartTimer();
    if (auto* rooms = Service<RoomManager>()) rooms->IncrementPrefValue(true, engine::EnumName(id));
}

engine::Routine Minigame::PlayWhenReady() {
    std::shared_ptr<engine::AudioClip> clip = minigameClip;
    if (!clip) co_return;
    if (!clip->loaded()) clip->LoadAudioData();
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
    if (minigameTimer) minigameTimer->StopTimer();
}

void Minigame::ExitPressed() {
    MinigameTimeEvent();
    QFAudioManager::StopAll(1.0f);
    if (auto* rooms = Service<RoomManager>()) rooms->PlayBackgroundMusic();
    if (auto* ftu = Service<FTUManager>()) ftu->HideFTU();
    if (mainCamera && raycaster) raycaster->SetEnabled(true);
    MinigameEnd.Invoke(id);
}

void Minigame::DisableInput(float time) { StartRoutine(DisableInputFor(time)); }

engine::Routine Minigame::DisableInputFor(float time) {
    inputDisabled_ = true;
    co_await engine::Seconds(time);
    inputDisabled_ = false;
}

}  // namespace nookery
