/*
 * Runs the scene changes: rooms and the overworld by plain loads, minigames as additive scenes
 * beside a deactivated room, with fades, timers, saved counts and analytics around them. Switches,
 * minigame entry and exit and the back key first ask RefuseWhileBusy, so they do not overlap.
 * OnSceneLoaded finishes what a load began: it shows the HUD, ends the minigame entry and tries
 * the room's unlocks. currentRoom moves on as soon as a switch starts, so time spent must be
 * booked before that. The lookups at the end work on the cached Room and its copies.
 */
#include "src/shell/rooms/RoomManager.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/characters/HeroCharacterIdentifier.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/decorating/MetaGameItemManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/progression/ContentUnlockObject.h"
#include "src/progression/UnlockContentTaskManager.h"
#include "src/progression/UnlockSubTaskObject.h"
#include "src/services/PanelLookup.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomPoolable.h"
#include "src/shell/ui/hud/OverworldHUDPanel.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"
#include "src/shell/ui/panels/FadePanel.h"
#include "src/shell/ui/panels/InputBlockerPanel.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUManager.h"

namespace nookery {
ENGINE_REGISTER(RoomManager)

using Quillforge::QFAnalyticsManager;
using Quillforge::QFAudioManager;
using Quillforge::QFPlayerPrefs;

namespace {
constexpr const char* kOverworld = "Overworld";
constexpr const char* kElevatorDing = "ElevatorDing";
constexpr const char* kElevatorBank = "Generic_SFX";
constexpr float kUnfadeTime = 1.0f;
constexpr float kExitFadeTime = 1.0f;
constexpr float kCanvasCloseWait = 1.0f;

// Null when the service is not there, so the callers below test the result before using it.
template <class T>
T* Service() {
    return T::IfAvailable();
}

InputHandler* Dispatcher() { return InputHandler::IfAvailable(); }

// Does nothing without an input handler, so a transition can also run when there is none.
void LockScrolling(bool locked) {
    if (InputHandler* input = Dispatcher()) input->LockCamera(locked);
}

// The first object of the loaded scenes (active ones) with a component of that class or a subclass.
engine::GameObject* FirstWithComponentNamed(const char* typeName) {
    engine::GameObject* found = nullptr;
    engine::World::Get().ForEachGameObject(false, [&](engine::GameObject* g) {
        if (g->GetComponent(std::string_view(typeName))) found = g;
        // Returning false ends the walk at the first match; going on would let a later object
        // overwrite it.
        return found == nullptr;
    });
    return found;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative char values, hence the step through unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

PanelManager* Panels() { return PanelManager::IfAvailable(); }

template <class T>
void ShowPanelOfType() {
    // Asks for the panel first, so a panel the manager does not have is skipped.
    if (PanelManager* panels = Panels(); panels && panels->GetPanel<T>()) panels->ShowPanel<T>();
}

template <class T>
void HidePanelOfType() {
    if (PanelManager* panels = Panels(); panels && panels->GetPanel<T>()) panels->HidePanel<T>();
}

// No panel on top, or the top one is the HUD (or a panel derived from it).
template <class HUD>
bool OnlyHUDShowing() {
    PanelManager* panels = Panels();
    Panel* top = panels ? panels->GetActivePanel() : nullptr;
    return !top || dynamic_cast<HUD*>(top);
}

// The fade panel's picture (its own image until the panel has woken and taken it).
engine::ui::Image* FadeImage(FadePanel* fade) {
    return fade->image ? fade->image.get() : fade->GetComponent<engine::ui::Image>();
}

// Shows a panel by its run-time type through the manager, or directly when there is no manager.
void ShowPanelOf(Panel* panel) {
    if (!panel) return;
    if (PanelManager* panels = Panels())
        panels->ShowPanel(panel->GetTypeInfo());
    else
        panel->Show();
}

// Ignores depth, because the screen's centre point is taken at the near clip plane while the
// room's objects lie at other depths. From (0, 0, 0) to (3, 4, -10) this gives 5, where the full
// distance would be about 11.2 and depth would outweigh what the player sees.
float Distance2D(engine::Vector3 a, engine::Vector3 b) { return engine::Vector2::Distance({a.x, a.y}, {b.x, b.y}); }
}  // namespace

void RoomManager::Awake() {
    PersistentSingleton<RoomManager>::Awake();
    engine::SceneManager::sceneLoaded.Add(this, &RoomManager::OnSceneLoaded);
    if (engine::Camera* cam = engine::Camera::main()) roomCameraDefaultPosition = cam->transform()->position();
    engine::Application::SetTargetFrameRate(60);
    // Both timers are created here so that they run from the start and not from their first
    // reading.
    PreMinigameTimer();
    RoomTimer();
}

void RoomManager::OnDestroy() {
    // Unsubscribes first, so the next scene load does not call into a destroyed manager.
    engine::SceneManager::sceneLoaded.Remove(this, &RoomManager::OnSceneLoaded);
    PersistentSingleton<RoomManager>::OnDestroy();
}

// Creates the timer in an empty slot and starts it at once; later calls return the same one. The
// timer sits on a child of this object, so it lives as long as the manager and keeps counting
// across scene loads.
Timer* RoomManager::MakeTimer(engine::Ref<Timer>& slot, const char* name) {
    if (!slot) {
        engine::GameObject* go = engine::GameObject::Create(name, transform());
        slot = go->AddComponent<Timer>();
        slot->StartTimer();
    }
    return slot.get();
}

Timer* RoomManager::PreMinigameTimer() { return MakeTimer(preMinigameTimer_, "PreMinigameTimer"); }
Timer* RoomManager::RoomTimer() { return MakeTimer(roomTimer_, "RoomTimer"); }

// No single flag covers a whole change, so four signs are combined: a running switch routine, a
// load or unload that is not done, a minigame entry before its scene has arrived, and a running
// exit routine. pendingLoad_ is not cleared afterwards, which is why isDone is asked as well.
bool RoomManager::IsTransitionRunning() const {
    return transition_.IsRunning() || (pendingLoad_ && !pendingLoad_->isDone()) || enteringMinigame_ ||
           !exitLife_.expired();
}

// True means the caller must give up. The request is dropped, not queued for later.
bool RoomManager::RefuseWhileBusy(const std::string& what) {
    if (!IsTransitionRunning()) return false;
    engine::Log::Info("RoomManager: " + what + " ignored while another scene change runs");
    return true;
}

// ---- Scene changes ----

void RoomManager::SwitchScene(RoomNames roomName, engine::GameObject* elevator) {
    if (RefuseWhileBusy("switch to " + RoomName(roomName))) return;
    engine::Log::Info("RoomManager: Loading Scene " + RoomName(roomName));
    QFAudioManager::StopSounds(1.0f);
    // Must come before currentRoom changes below, since the time is booked under currentRoom and
    // the argument is not used.
    SendRoomTimeEvent(RoomName(roomName));
    if (!elevator) elevator = FindDoorLift();
    // The lift route needs both the overworld as target and a lift, either passed in or found in
    // the scene. An overworld switch with no lift takes the other branch, which blocks input and
    // loads by name like a room switch.
    if (roomName == RoomNames::Overworld && elevator) {
        transition_ = StartRoutine(RoomToOverworldTransition(RoomNames::Overworld, elevator));
        PreMinigameTimer()->StopTimer();
    } else {
        transition_ = StartRoutine(OverworldToRoomTransition(RoomName(roomName)));
        // Runs while the player is in a room, so that a minigame start can report how long it took
        // to get there.
        PreMinigameTimer()->StartTimer();
    }
    if (currentRoom != RoomNames::Overworld && !elevator) SetPreviousRoomName(RoomName(currentRoom));
    currentRoom = roomName;
}

engine::GameObject* RoomManager::FindDoorLift() { return FirstWithComponentNamed("ElevatorEvent"); }

engine::Routine RoomManager::RoomToOverworldTransition(RoomNames roomName, engine::Ref<engine::GameObject> elevator) {
    std::string scene = RoomName(roomName);
    if (auto* decor = Service<MetaGameItemManager>()) decor->ReleaseAllMetagameRefs();
    if (elevator) {
        LockScrolling(true);
        SetTransitionCanvasActive(true);
        QFAudioManager::Play(kElevatorDing, kElevatorBank, false, 1.0f, 0.1f);
        co_await engine::Seconds(elevatorWaitTime);
        engine::AsyncOperationPtr op = engine::SceneManager::LoadSceneAsync(scene);
        pendingLoad_ = op;
        // Without a load there is nothing to wait for, and setting allowSceneActivation would go
        // through a null pointer.
        if (!op) co_return;
        op->allowSceneActivation = true;
        co_await op;
        co_return;
    }
    // Not awaited here: the routine ends a frame later, and pendingLoad_ keeps IsTransitionRunning
    // true until the load is done.
    pendingLoad_ = engine::SceneManager::LoadSceneAsync(scene);
    co_await engine::NextFrame{};
}

engine::Routine RoomManager::OverworldToRoomTransition(std::string sceneName) {
    // Input stays blocked from here through the wait and the load, until the new scene is in.
    ShowPanelOf(FindPanel<InputBlockerPanel>());
    co_await engine::Seconds(overWorldToRoomTransitionTime);
    engine::AsyncOperationPtr op = engine::SceneManager::LoadSceneAsync(sceneName);
    pendingLoad_ = op;
    if (op)
        while (!op->isDone()) co_await engine::NextFrame{};
    // Looked up again and not kept from before, because the load in between may have destroyed the
    // old scene's panel.
    if (auto* blocker = FindPanel<InputBlockerPanel>()) blocker->Hide();
}

const char* RoomManager::TransitionCanvasField(RoomNames room) {
    // Three of the scene's field names are spelt their own way; the rest are the room's name + "TransitionCanvas".
    static const std::array<std::string, kRoomNamesCount> fields = [] {
        std::array<std::string, kRoomNamesCount> out;
        for (std::size_t slot = 0; slot < kRoomNamesCount; ++slot)
            out[slot] = RoomName(static_cast<RoomNames>(slot)) + "TransitionCanvas";
        out[static_cast<std::size_t>(RoomNames::Bathroom)] = "bathroomTransitionCanvas";
        out[static_cast<std::size_t>(RoomNames::Playroom)] = "PlayRoomTransitionCanvas";
        out[static_cast<std::size_t>(RoomNames::Bedroom)] = "BedRoomTransitionCanvas";
        return out;
    }();
    auto slot = static_cast<std::size_t>(room);
    // A value outside the enum gives an empty string and not a null pointer.
    return slot < kRoomNamesCount ? fields[slot].c_str() : "";
}

engine::GameObject* RoomManager::CanvasOf(RoomNames room) {
    // A negative value turns into a huge size_t, so this one comparison rejects both ends of the
    // range.
    auto slot = static_cast<std::size_t>(room);
    return slot < kRoomNamesCount ? transitionCanvases[slot].get() : nullptr;
}

void RoomManager::SetTransitionCanvasActive(bool isActive) {
    if (isActive) {
        if (currentRoom == RoomNames::Overworld) {
            engine::Log::Info("Still need overworld elevator");
            if (engine::GameObject* kitchen = CanvasOf(RoomNames::Kitchen)) kitchen->SetActive(true);
        } else if (engine::GameObject* canvas = IsHouseRoom(currentRoom) ? CanvasOf(currentRoom) : nullptr) {
            canvas->SetActive(true);
        }
        return;
    }
    // Closing works from the arrival side, since currentRoom already names the new place. In a
    // house room the overworld's canvas goes.
    if (IsHouseRoom(currentRoom)) {
        if (engine::GameObject* overworld = CanvasOf(RoomNames::Overworld)) overworld->SetActive(false);
    } else if (currentRoom == RoomNames::Overworld && CanvasOf(RoomNames::Bathroom)) {
        // currentRoom no longer tells which room was left, so the canvases of all house rooms are
        // switched off.
        for (RoomNames room : engine::EnumValues<RoomNames>())
            if (engine::GameObject* canvas = IsHouseRoom(room) ? CanvasOf(room) : nullptr) canvas->SetActive(false);
    }
}

engine::GameObject* RoomManager::GetTransitionCanvasObject() {
    if (IsHouseRoom(currentRoom)) return CanvasOf(currentRoom);
    if (currentRoom != RoomNames::Overworld) return nullptr;
    // In the overworld the room just left is not known from currentRoom, so the first canvas found
    // under this object is taken.
    engine::GameObject* found = nullptr;
    gameObject()->VisitTree(false, [&](const engine::GameObject* g) {
        if (g->GetComponent<engine::ui::Canvas>()) found = const_cast<engine::GameObject*>(g);
        return found == nullptr;
    });
    return found;
}

engine::Routine RoomManager::DeactivateElevatorTransition() {
    if (engine::GameObject* canvas = GetTransitionCanvasObject()) {
        if (auto* animator = canvas->GetComponentInChildren<engine::Animator>())
            if (animator->HasController()) animator->SetTrigger("Close");
        // Gives the closing animation its second before the canvas is switched off. With no canvas
        // the routine goes straight on to the last step.
        co_await engine::Seconds(kCanvasCloseWait);
    }
    SetTransitionCanvasActive(false);
}

engine::Tween RoomManager::Fade(float fadeTime) {
    if (FadePanel* fade = FindPanel<FadePanel>()) {
        ShowPanelOf(fade);
        if (engine::ui::Image* image = FadeImage(fade)) return engine::Tween::Fade(image, 1.0f, fadeTime);
    }
    // Without a fade panel the fade's length still times the transition.
    auto level = std::make_shared<float>(0.0f);
    // Animates a number that nothing shows, shared by both lambdas, so that OnComplete still fires
    // after fadeTime. BeginMinigameTransition loads its scene from that callback and would
    // otherwise never get there.
    return engine::Tween::To<float>(
        this, [level] { return *level; }, [level](float v) { *level = v; }, 1.0f, fadeTime);
}

void RoomManager::Unfade() {
    FadePanel* fade = FindPanel<FadePanel>();
    engine::ui::Image* image = fade ? FadeImage(fade) : nullptr;
    if (!image) return;
    // The tween outlasts this call, so the callback holds a Ref and skips the panel if it has been
    // destroyed meanwhile.
    engine::Ref<FadePanel> panel = fade;
    engine::Tween::Fade(image, 0.0f, kUnfadeTime).OnComplete([panel] {
        if (panel) panel->Hide();
    });
}

void RoomManager::BeginMinigameTransition(engine::Vector3 zoomPosition, float zoomTime, const std::string& sceneName) {
    if (RefuseWhileBusy("minigame " + sceneName)) return;
    // Covers the zoom and fade, when no load exists yet for IsTransitionRunning to see.
    // OnSceneLoaded clears it when the additive scene arrives, and GoToMinigame when the load
    // cannot start.
    enteringMinigame_ = true;
    // Ends a music start that is still waiting for its clip; otherwise the room's music could
    // begin after the StopAll below.
    if (Room* room = ActiveRoom()) room->stopMusic = true;
    QFAudioManager::StopAll(0);
    LockScrolling(true);
    engine::Camera* cam = engine::Camera::main();
    // Zoom and fade take the same time, so the picture is covered just as the camera arrives. A
    // zoomTime of zero or less leaves the camera where it is.
    if (zoomTime > 0 && cam) engine::Tween::Move(cam->transform(), zoomPosition, zoomTime);
    engine::Ref<RoomManager> self = this;
    Fade(zoomTime).OnComplete([self, sceneName] {
        if (self) self->GoToMinigame(sceneName);
    });
}

void RoomManager::GoToMinigame(const std::string& sceneName) {
    Room* room = ActiveRoom();
    if (room) room->gameObject()->SetActive(false);
    // Additive keeps the room's scene loaded, with its state, while the minigame runs;
    // ExitMinigame only has to switch it back on.
    pendingLoad_ = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (!pendingLoad_) {
        engine::Log::Error("RoomManager: no minigame scene \"{}\"; staying in the room", sceneName);
        if (room) room->gameObject()->SetActive(true);
        LockScrolling(false);
        // OnSceneLoaded will not come for a load that never started. If the flag stayed set, later
        // scene changes and the back key would be refused for good.
        enteringMinigame_ = false;
    }
}

engine::Routine RoomManager::ExitMinigame() {
    if (RefuseWhileBusy("minigame exit")) co_return;
    if (!Minigame::Available()) co_return;
    // exitLife_ only watches this value. It expires when the routine's frame goes, however the
    // routine ends, so no exit path has to reset a flag. It is set after the busy check, which
    // would otherwise refuse this very call.
    auto running = std::make_shared<int>(0);  // held by this routine while it runs
    exitLife_ = running;
    Minigame::Instance()->ExitPressed();
    Fade(kExitFadeTime);
    // Waits as long as the fade takes, so the room comes back behind a covered screen.
    co_await engine::Seconds(kExitFadeTime);
    Room* room = ActiveRoom();
    if (room) room->gameObject()->SetActive(true);
    // The minigame is the active scene because OnSceneLoaded made it so when it was added; the
    // room's own scene stays.
    pendingLoad_ = engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetActiveScene());
    loadedRoom.Invoke();
    // Coming back unloads a scene and loads none, so OnSceneLoaded does not run. The unfade and
    // the change of HUD therefore happen here.
    Unfade();
    ShowPanelOfType<RoomHUDPanel>();
    HidePanelOfType<MinigamePanel>();
    // Undoes the zoom of BeginMinigameTransition by gliding to the position noted when the room
    // was loaded.
    if (engine::Camera* cam = engine::Camera::main())
        engine::Tween::Move(cam->transform(), roomCameraDefaultPosition, cameraReturnTime);
    LockScrolling(false);
    PreMinigameTimer()->StartTimer();
}

void RoomManager::AndroidBackButtonPressed() {
    if (RefuseWhileBusy("back key")) return;
    // A second press meant for the scene just left (two quick presses in a room) must not act on the new one.
    if (engine::Time::unscaledTime() - sceneShownAt_ < backKeyGraceTime) {
        engine::Log::Info("RoomManager: back key ignored in the first half second of a new scene");
        return;
    }
    engine::Scene active = engine::SceneManager::GetActiveScene();
    PanelManager* panels = Panels();
    if (active.name() == kOverworld) {
        if (OnlyHUDShowing<OverworldHUDPanel>())
            engine::Application::Quit();
        else
            panels->GetActivePanel()->OnBackPressed();
        return;
    }
    // Rooms are told apart by their scene's path. An active scene that is neither the overworld
    // nor under "Rooms" is treated as a minigame, and its panel decides what the key does.
    if (active.path().find("Rooms") == std::string::npos) {
        if (MinigamePanel* panel = panels ? panels->GetPanel<MinigamePanel>() : nullptr) panel->BackButtonPressed();
        return;
    }
    if (!OnlyHUDShowing<RoomHUDPanel>()) {
        panels->GetActivePanel()->OnBackPressed();
        return;
    }
    // Back to the overworld by a plain load, booked as a switch to the overworld.
    engine::Log::Info(std::string("RoomManager: Loading Scene ") + kOverworld);
    SendRoomTimeEvent(kOverworld);
    if (currentRoom != RoomNames::Overworld) SetPreviousRoomName(RoomName(currentRoom));
    // Passing no lift picks the plain branch of the routine: no sound, no transition canvas and no
    // wait.
    transition_ = StartRoutine(RoomToOverworldTransition(RoomNames::Overworld, nullptr));
    currentRoom = RoomNames::Overworld;
}

// ---- Scene loads ----

void RoomManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode) {
    // A duplicate manager subscribes in Awake too and may still hear a load before it is
    // destroyed. Only the living instance may act, or panels and rewards would be handled twice.
    if (IsPendingDestroy() || gameObject()->IsPendingDestroy() || !Available() || Instance() != this) return;
    // Starts the period in which AndroidBackButtonPressed ignores the key.
    sceneShownAt_ = engine::Time::unscaledTime();
    Unfade();
    std::string name = scene.name();
    if (name == kOverworld) {
        HidePanelOfType<RoomHUDPanel>();  // however the room was left (the back key too)
        ShowPanelOfType<OverworldHUDPanel>();
        StartRoutine(DeactivateElevatorTransition());
        if (auto* tasks = Service<UnlockContentTaskManager>()) tasks->AttemptRewardSequence();
    } else if (engine::EnumParse<RoomNames>(name) || Lower(name) == "playroom") {
        // Each room may place its camera differently, so the position to return to after a
        // minigame is noted anew.
        if (engine::Camera* cam = engine::Camera::main()) roomCameraDefaultPosition = cam->transform()->position();
        ShowPanelOfType<RoomHUDPanel>();
    }
    if (mode == engine::LoadSceneMode::Additive) {
        // ExitMinigame unloads whatever scene is active, so the added scene has to become the
        // active one.
        engine::SceneManager::SetActiveScene(scene);
        enteringMinigame_ = false;
    }
    if (Room* room = ActiveRoom()) {
        // Collected as Refs before any unlock runs: if one unlock destroys another object in the
        // list, that entry turns null and is skipped.
        std::vector<engine::Ref<ContentUnlockObject>> unlocks;
        for (auto* u : room->GetComponentsInChildren<ContentUnlockObject>(true)) unlocks.emplace_back(u);
        for (auto& u : unlocks)
            if (u) u->TryUnlockItem();
    }
    onRoomLoaded.Invoke();
}

// ---- Bookkeeping ----

void RoomManager::IncrementPrefValue(bool minigame, const std::string& sceneName) {
    if (!minigame) {
        std::string key = std::string(RoomEnterPrefix) + sceneName;
        // A missing key counts as 0, so the first entry stores 1 and the second 2. The overworld
        // is counted as well, but sends no event.
        QFPlayerPrefs::SetInt(key, QFPlayerPrefs::GetInt(key, 0) + 1);
        if (sceneName != kOverworld)
            if (auto* analytics = Service<QFAnalyticsManager>())
                analytics->SendRoomEnterEvent(sceneName, PreviousRoomName());
        return;
    }
    std::string key = std::string(MinigameEnterPrefix) + sceneName;
    QFPlayerPrefs::SetInt(key, QFPlayerPrefs::GetInt(key, 0) + 1);
    if (auto* ftu = Service<FTUManager>()) ftu->TrackPostFTU(std::nullopt, std::nullopt, sceneName);
    if (sceneName != kOverworld)
        if (auto* analytics = Service<QFAnalyticsManager>())
            analytics->SendMinigameStartEvent(sceneName, PreMinigameTimer()->GetTimeSeconds(2), false,
                                              RoomName(currentRoom));
    // Stopped only after the event above has read the time to this minigame.
    PreMinigameTimer()->StopTimer();
}

void RoomManager::SendRoomTimeEvent(const std::string&) {
    std::string key = std::string(RoomTimePrefix) + RoomName(currentRoom);
    // Adds to the total of earlier stays: with 100 stored and 30 on the timer, 130 is written.
    QFPlayerPrefs::SetFloat(key, QFPlayerPrefs::GetFloat(key, 0.0f) + RoomTimer()->GetTimeValue());
    if (auto* ftu = Service<FTUManager>()) ftu->TrackPostFTU(RoomName(currentRoom), RoomTimer()->GetTime());
    if (currentRoom != RoomNames::Overworld)
        if (auto* analytics = Service<QFAnalyticsManager>())
            analytics->SendRoomExitEvent(RoomName(currentRoom), RoomTimer()->GetTimeSeconds(2));
    // The next stay is measured from here, so this must follow the readings above.
    RoomTimer()->StopTimer();
    RoomTimer()->StartTimer();
}

std::string RoomManager::PreviousRoomName() {
    // Read from the store once, on first use, with the overworld as the answer when nothing was
    // saved. The flag also goes up in SetPreviousRoomName, so a name set earlier is not
    // overwritten by the stored one.
    if (!previousRoomNameRead_) {
        previousRoomName_ = engine::PlayerPrefs::GetString(PreviousRoomNamePref, kOverworld);
        previousRoomNameRead_ = true;
    }
    return previousRoomName_;
}

void RoomManager::SetPreviousRoomName(const std::string& name) {
    previousRoomName_ = name;
    previousRoomNameRead_ = true;
    engine::PlayerPrefs::SetString(PreviousRoomNamePref, name);
}

// ---- Lookups ----

Room* RoomManager::ActiveRoom() {
    // The search runs again only when the cached room is gone or about to go. A room that is
    // merely inactive stays cached, which is how ExitMinigame finds the one GoToMinigame switched
    // off.
    if (!activeRoom_ || activeRoom_->IsPendingDestroy()) activeRoom_ = engine::FindObjectOfType<Room>();
    return activeRoom_.get();
}

RoomNames RoomManager::GetRoom() {
    Room* room = ActiveRoom();
    // The loaded room's own name comes first. During a switch currentRoom already names the
    // target, while this still gives the old room until it is gone.
    return room ? room->roomName : currentRoom;
}

std::string RoomManager::GetRoomString() { return RoomName(GetRoom()); }

engine::Vector3 RoomManager::ScreenCentreWorldPoint() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    return cam->ScreenToWorldPoint({static_cast<float>(engine::Screen::width() / 2),
                                    static_cast<float>(engine::Screen::height() / 2), cam->nearClipPlane});
}

RoomIndex RoomManager::GetRoomInstanceClosestToMiddleOfScreen() {
    Room* room = ActiveRoom();
    // The empty result has index 0, which is also a real copy's index, so callers must test
    // instance and not the index.
    if (!room) return {};
    engine::Vector3 centre = ScreenCentreWorldPoint();
    RoomIndex best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const RoomIndex& c : room->ActiveInstances()) {
        if (!c.instance) continue;
        float d = Distance2D(c.centre(), centre);
        // The strict comparison keeps the earlier copy on a tie. With centres at x = 0 and 20 and
        // the screen's centre at 10, both are 10 away and the copy at 0 wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

HeroCharacterIdentifier* RoomManager::GetClosestHeroCharacter(HeroCharacterID id) {
    RoomIndex copy = GetRoomInstanceClosestToMiddleOfScreen();
    if (!copy.instance || !copy.instance->HeroObjects) return nullptr;
    // Searches only the copy nearest to the screen's centre, so a hero in another copy is not
    // returned even if this one lacks it.
    for (auto* h : copy.instance->HeroObjects->GetComponentsInChildren<HeroCharacterIdentifier>())
        if (h->characterId == id) return h;
    return nullptr;
}

InteractiveObject* RoomManager::GetClosestInteractableObject(InteractiveObject* obj) {
    engine::Vector3 centre = ScreenCentreWorldPoint();
    InteractiveObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (InteractiveObject* c : GetAllMatchingInteractiveObjects(obj)) {
        // Measures from the object itself and not from its copy's centre, so an object that was
        // moved within its copy is judged by where it is now.
        float d = Distance2D(c->transform()->position(), centre);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

engine::Transform* RoomManager::GetClosestRoom(engine::Vector3 position) {
    Room* room = ActiveRoom();
    if (!room) return nullptr;
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const RoomIndex& c : room->ActiveInstances()) {
        if (!c.instance) continue;
        // Depth counts here, unlike in the screen-centre lookups, so the z of the position passed
        // in can affect the result.
        float d = engine::Vector3::Distance(c.centre(), position);
        if (d < bestDistance) {
            bestDistance = d;
            best = c.instance->transform();
        }
    }
    return best;
}

std::vector<InteractiveObject*> RoomManager::GetAllMatchingInteractiveObjects(InteractiveObject* sample) {
    Room* room = ActiveRoom();
    // No room gives an empty list, so callers can loop over the result without a test.
    return room ? room->GetAllMatchingInteractiveObjects(sample) : std::vector<InteractiveObject*>{};
}

std::vector<UnlockSubTaskObject*> RoomManager::GetAllMatchingUnlockSubtaskObjects(UnlockSubTaskObject* sample) {
    Room* room = ActiveRoom();
    return room ? room->GetAllMatchingUnlockSubtaskObjects(sample) : std::vector<UnlockSubTaskObject*>{};
}

RoomNames RoomManager::FindRoomFromMinigame(const std::string& roomText) {
    // Minigames spell three rooms their own way; matches are exact and case-sensitive.
    static constexpr std::pair<const char*, RoomNames> kAliases[] = {
        {"Fairygarden", RoomNames::FairyGarden}, {"Musicroom", RoomNames::MusicRoom}, {"PlayRoom", RoomNames::Playroom}};
    // A name that parses but is not a house room is not accepted here and goes on to the aliases
    // and the fallback.
    if (auto room = engine::EnumParse<RoomNames>(roomText); room && IsHouseRoom(*room)) return *room;
    for (auto& [text, room] : kAliases)
        if (roomText == text) return room;
    // Text that matches nothing ends up as the Kitchen, so callers cannot tell an unknown name
    // from a real "Kitchen".
    return RoomNames::Kitchen;
}

void RoomManager::PlayBackgroundMusic() {
    // With no room loaded the call has no effect.
    if (Room* room = ActiveRoom()) room->PlayMusic();
}

}  // namespace nookery
