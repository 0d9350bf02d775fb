#pragma once
// A room scene's content as an endless horizontal strip of copies. The room starts with three copies
// (indices -1, 0, +1), clones a copy at an end when that end comes within 10 units of the camera, destroys
// copies three or more indices from the newest, and answers which objects are the same object in every
// copy (its versions). The Overworld keeps a single copy. It also starts the room's background music.
//
// In a scene: the room's root object carries Room; its one child copy carries RoomPoolable. Scrolling
// moves the root, so every copy must be its child.
//   { "id": 1, "name": "Room", "components": [ { "type": "Room", "roomName": "Kitchen",
//                                                 "backgroundClip": "Music_Kitchen" } ] },
//   { "id": 2, "name": "KitchenCopy", "parent": 1, "components": [ { "type": "RoomPoolable", ... } ] }
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/shell/rooms/RoomIndex.h"
#include "src/shell/rooms/RoomNames.h"

namespace nookery {

class InteractiveObject;
class MusicPlayer;
class RoomPoolable;
class UnlockSubTaskObject;

class Room : public engine::Behaviour {
    ENGINE_OBJECT(Room, engine::Behaviour)
public:
    // An end of the strip nearer than this to the camera's start x gets a new copy.
    static constexpr float kCloneDistance = 10.0f;

    RoomNames roomName = RoomNames::Kitchen;
    engine::Ref<RoomPoolable> roomPrefab;  // cloned only when the scene holds no copy of its own
    engine::Sprite* boxLidSprite = nullptr;
    engine::Sprite* boxSprite = nullptr;
    std::shared_ptr<engine::AudioClip> backgroundClip;
    template <class V>
    void Fields(V& v) {
        v("roomName", roomName);
        v("roomPrefab", roomPrefab);
        v("boxLidSprite", boxLidSprite);
        v("boxSprite", boxSprite);
        v("backgroundClip", backgroundClip);
    }

    // Run-time state.
    engine::Ref<RoomPoolable> roomInstance;             // the copy the scene starts with
    engine::Ref<engine::SpriteRenderer> backgroundImage;  // first sprite renderer under its Background
    float backgroundWidth = 0;                          // distance between neighbouring copies
    float cameraX = 0;                                  // the main camera's x when the room started
    bool stopMusic = false;                             // set when a minigame is entered: ends the music's loading wait
    std::vector<engine::Ref<MusicPlayer>> musicPlayers;  // the room's music props, in registration order

    // Accessors.
    engine::Sprite* BoxLidSprite() const { return boxLidSprite; }
    engine::Sprite* BoxSprite() const { return boxSprite; }
    const std::shared_ptr<engine::AudioClip>& BackgroundClip() const { return backgroundClip; }
    // The live copies, sorted by ascending index (empty before the room started).
    const std::vector<RoomIndex>& ActiveInstances() const { return activeInstances_; }
    const std::vector<RoomIndex>& GetActiveInstances() const { return activeInstances_; }
    bool HasStarted() const { return started_; }
    engine::Camera* MainCamera();

    // The versions of the object the player carries (set by the touch dispatcher). Setting them records
    // each version's Offset from the carried version and the copy it belongs to.
    std::vector<InteractiveObject*> CurrentInstances() const;
    void SetCurrentInstances(const std::vector<InteractiveObject*>& versions);
    // At a drop: every live copy gets exactly one version of the carried object (missing ones are made,
    // versions of copies that are gone are removed), and each version's original parent becomes the
    // matching container of its own copy, so ResetParent puts it there. Returns the versions in copy
    // order and forgets them.
    std::vector<InteractiveObject*> SettleCurrentInstances();

    // Lookups (none before the room started).
    // The versions of `obj` (at most one per copy, in copy order); an empty `objName` means no name filter.
    std::vector<InteractiveObject*> GetNearestInstancesOfObject(InteractiveObject* obj, const std::string& objName);
    std::vector<InteractiveObject*> GetAllMatchingInteractiveObjects(InteractiveObject* sample);
    // Every task object with the sample's name and subtask in every copy.
    std::vector<UnlockSubTaskObject*> GetAllMatchingUnlockSubtaskObjects(UnlockSubTaskObject* sample);
    // The copy whose index-0 neighbourhood is primary: the second entry of the strip; none with fewer
    // than two copies.
    RoomPoolable* GetAlphaRoom() const;
    // Whether the object is the version of the primary copy: it lies in that copy, is carried for it or
    // goes back into it at a drop. True with no primary copy or when the object belongs to no copy, so an
    // action on all versions has one voice.
    bool IsInPrimaryCopy(const InteractiveObject* obj) const;

    // The floor: the top of the floor boxes (layer "Floor") of the copies, in world y; none without them.
    std::optional<float> FloorTop() const;
    // A dropped object whose centre is below the floor's top (let go inside the floor) is lifted to rest on it.
    void KeepAboveFloor(InteractiveObject* obj) const;
    // The safety net: an object of the room that has got wholly below the floor's top is put back on it,
    // still. True when it was moved.
    bool PutBackOnFloorIfBelow(InteractiveObject* obj) const;

    // Called by everything that moves the strip: clones at most one copy when an end is near the camera.
    void OnMoveRoom();
    // Glides the room's transform to `endPosition` over `time` seconds, cloning as it goes.
    engine::Routine MoveRoomToPositionOverTime(engine::Vector3 endPosition, float time);
    // Starts the room's music: its registered music players, else the background clip once it has loaded.
    void PlayMusic();
    // The music-prop registry (props register when they start, leave when destroyed).
    void AddMusicPlayer(MusicPlayer* player);
    void RemoveMusicPlayer(MusicPlayer* player);
    // A tap on a music prop: every prop of exactly that class switches and plays, every other prop stops;
    // when none of that class is on afterwards, the room's music starts again.
    void ToggleAllMusicPlayersOfType(const engine::TypeInfo& type);
    template <class T>
    void ToggleAllMusicPlayersOfType() {
        ToggleAllMusicPlayersOfType(T::StaticType());
    }

    void Awake() override;
    void Start() override;

private:
    struct CarriedVersion {
        engine::Ref<InteractiveObject> object;
        int copyIndex = INT_MIN;                 // INT_MIN: not from a copy of this room
        std::optional<std::string> parentPath;  // its original parent, relative to its copy's root
    };

    void SpawnRooms();
    void InstantiateRoom(float x, int index);
    void AddRoomInstance(RoomPoolable* copy, int index);
    void PoolRooms(int newestIndex);
    const RoomIndex* CopyWithIndex(int index) const;
    int CopyIndexOf(const InteractiveObject* obj) const;
    std::vector<InteractiveObject*> CandidatesIn(const RoomIndex& copy);
    void ReconcileCarriedVersions();
    void RefreshCarriedList();
    engine::Routine PlayMusicWhenLoaded();

    std::vector<RoomIndex> activeInstances_;
    std::vector<engine::Ref<InteractiveObject>> currentInstances_;
    std::vector<CarriedVersion> carried_;
    engine::Ref<engine::Camera> mainCamera_;
    bool started_ = false;
    std::optional<float> floorTopLocal_;  // relative to the room's y, which scrolling never changes
};

}  // namespace nookery
