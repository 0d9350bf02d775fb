#pragma once
// The switchboard of the play-house: every change of scene (room <-> overworld, room -> room, into a
// minigame loaded additively over its room and out again, the back key), their fades and camera moves,
// the room and pre-minigame stopwatches, the entry counters and room times in the preference store, the
// room analytics, and the event that tells everyone a scene has finished loading.
//
// Place one on a persistent object of the main scene (later duplicates remove themselves):
//   { "name": "RoomManager", "components": [ { "type": "RoomManager", "currentRoom": "Overworld",
//       "KitchenTransitionCanvas": 40, "OverworldTransitionCanvas": 47 } ] }
// Only one switch or minigame exit runs at a time; a request while one runs is logged and ignored.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/resources/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "src/characters/CharacterTypes.h"
#include "src/core/Singleton.h"
#include "src/core/Timer.h"
#include "src/shell/rooms/RoomIndex.h"
#include "src/shell/rooms/RoomNames.h"

namespace nookery {

class HeroCharacterIdentifier;
class InteractiveObject;
class Room;
class UnlockSubTaskObject;

class RoomManager : public PersistentSingleton<RoomManager> {
    ENGINE_OBJECT(RoomManager, PersistentSingleton<RoomManager>)
public:
    using RoomNames = nookery::RoomNames;

    static constexpr const char* RoomEnterPrefix = "Rooms/Entered/";
    static constexpr const char* MinigameEnterPrefix = "Minigame/Entered/";
    static constexpr const char* RoomTimePrefix = "Rooms/Time/";
    static constexpr const char* MinigameTimePrefix = "Minigame/Time/";
    static constexpr const char* PreviousRoomNamePref = "PreviousRoomName";
    static constexpr float overWorldToRoomTransitionTime = 0.5f;  // input blocked before a plain load
    static constexpr float elevatorWaitTime = 2.0f;               // the lift's canvas shows this long
    static constexpr float cameraReturnTime = 2.0f;               // after a minigame
    static constexpr float backKeyGraceTime = 0.5f;               // a new scene ignores the back key this long

    RoomNames currentRoom = RoomNames::Kitchen;
    // The transition canvas of each room and of the overworld, by room. The scene names them
    // "KitchenTransitionCanvas", "bathroomTransitionCanvas", ... (TransitionCanvasField).
    std::array<engine::Ref<engine::GameObject>, kRoomNamesCount> transitionCanvases;
    template <class V>
    void Fields(V& v) {
        v("currentRoom", currentRoom);
        for (std::size_t slot = 0; slot < kRoomNamesCount; ++slot)
            v(TransitionCanvasField(static_cast<RoomNames>(slot)), transitionCanvases[slot]);
    }
    static const char* TransitionCanvasField(RoomNames room);

    engine::Vector3 roomCameraDefaultPosition;

    // Raised at the end of the handling of every scene load (rooms, overworld, minigame scenes).
    engine::Event<> onRoomLoaded;
    // Raised when a minigame has been left and its room is active again.
    engine::Event<> loadedRoom;

    void Awake() override;
    void OnDestroy() override;

    // ---- Scene changes ----
    // To a room or the overworld; without a lift object the manager looks for the first door lift.
    void SwitchScene(RoomNames roomName, engine::GameObject* elevator = nullptr);
    void BeginMinigameTransition(engine::Vector3 zoomPosition, float zoomTime, const std::string& sceneName);
    // Leaves the current minigame; start it on the room manager.
    engine::Routine ExitMinigame();
    void AndroidBackButtonPressed();
    // True while a switch, a minigame entry or a minigame exit is under way.
    bool IsTransitionRunning() const;

    engine::Tween Fade(float fadeTime);
    void Unfade();

    engine::Routine RoomToOverworldTransition(RoomNames roomName, engine::Ref<engine::GameObject> elevator);
    engine::Routine OverworldToRoomTransition(std::string sceneName);
    engine::Routine DeactivateElevatorTransition();
    void GoToMinigame(const std::string& sceneName);
    engine::GameObject* GetTransitionCanvasObject();
    void SetTransitionCanvasActive(bool isActive);

    // ---- Bookkeeping ----
    void IncrementPrefValue(bool minigame, const std::string& sceneName);
    // Books the room stopwatch under currentRoom (the text plays no part) and restarts it.
    void SendRoomTimeEvent(const std::string& roomName);
    RoomNames CurrentRoom() const { return currentRoom; }
    std::string PreviousRoomName();
    void SetPreviousRoomName(const std::string& name);
    Timer* PreMinigameTimer();
    Timer* RoomTimer();

    // ---- Lookups ----
    Room* ActiveRoom();
    RoomNames GetRoom();
    std::string GetRoomString();
    // The copy nearest to the screen centre (x and y; the earlier wins a tie); an empty record when none.
    RoomIndex GetRoomInstanceClosestToMiddleOfScreen();
    HeroCharacterIdentifier* GetClosestHeroCharacter(HeroCharacterID id);
    InteractiveObject* GetClosestInteractableObject(InteractiveObject* obj);
    engine::Transform* GetClosestRoom(engine::Vector3 position);
    std::vector<InteractiveObject*> GetAllMatchingInteractiveObjects(InteractiveObject* sample);
    std::vector<UnlockSubTaskObject*> GetAllMatchingUnlockSubtaskObjects(UnlockSubTaskObject* sample);
    static RoomNames FindRoomFromMinigame(const std::string& roomText);
    void PlayBackgroundMusic();

private:
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    engine::Vector3 ScreenCentreWorldPoint();
    Timer* MakeTimer(engine::Ref<Timer>& slot, const char* name);
    engine::GameObject* FindDoorLift();
    engine::GameObject* CanvasOf(RoomNames room);
    bool RefuseWhileBusy(const std::string& what);

    engine::Ref<Room> activeRoom_;
    engine::Ref<Timer> preMinigameTimer_;
    engine::Ref<Timer> roomTimer_;
    bool previousRoomNameRead_ = false;
    std::string previousRoomName_;
    engine::RoutineHandle transition_;       // the running switch or exit
    engine::AsyncOperationPtr pendingLoad_;  // the load it started
    bool enteringMinigame_ = false;          // from BeginMinigameTransition until the scene is loaded
    std::weak_ptr<int> exitLife_;            // alive while ExitMinigame runs
    double sceneShownAt_ = -1e9;             // unscaled time of the last scene load's first frame
};

}  // namespace nookery
