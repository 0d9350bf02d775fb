#pragma once
// A room's wallpaper, changed by a long press on the wall. The wallpapers are listed in order, each with
// the play task that unlocks it (or none); every long tap shows the next unlocked one after the current,
// wrapping round, on every version of the wall. When the room loads, the wall moves on once from the
// scene's wallpaper to the next unlocked one, so a newly unlocked wallpaper shows at once. The touch
// dispatcher offers the long tap only while GetAnyTaskIsUnlocked says another wallpaper could show.
// Without the task manager (a room scene started on its own) every wallpaper counts as unlocked.
//
// In a scene: the wall's InteractiveObject names this as its long-tap event; the wallpapers are children.
// TriggerTapTiming is LongTap and repeatListWhenFinished true unless the scene says otherwise; give it one
// step (its sound plays on each swap).
//   { "id": 30, "name": "Wall", "components": [
//       { "type": "BoxCollider", "size": [20, 8], "isTrigger": true },
//       { "type": "InteractiveObject", "longTapEvent": "#30/WallSwappingEvent" },
//       { "type": "WallSwappingEvent", "triggerEvents": ["Steps/Common/WallSwap"], "currentActiveGameobject": 0,
//         "wallSwapVariables": [
//           { "wallToTurnOn": 31, "wallsToTurnOff": [32, 33], "associatedTaskNeeded": false },
//           { "wallToTurnOn": 32, "wallsToTurnOff": [31, 33], "associatedTask": "TaskPack03" },
//           { "wallToTurnOn": 33, "wallsToTurnOff": [31, 32], "associatedTask": "TaskPack08" } ] } ] },
//   { "id": 31, "name": "Wallpaper_1", "parent": 30, "components": [ { "type": "SpriteRenderer", "sprite": "Kitchen_Wallpaper_1" } ] },
//   { "id": 32, "name": "Wallpaper_2", "parent": 30, "active": false, ... }
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "src/progression/TaskTypes.h"
#include "src/shell/events/UnlockableClickEvent.h"

namespace nookery {

class WallSwappingEvent : public UnlockableClickEvent {
    ENGINE_OBJECT(WallSwappingEvent, UnlockableClickEvent)
public:
    static constexpr int kMaxTries = 9;
    static constexpr const char* kNoTaskManager =
        "Couldn't find unlock content task manager, so pretend it is unlocked. This is not a bug, start the game "
        "from overworld to create unlock task manager.";

    // One wallpaper.
    struct WallSwapVariables {
        engine::Ref<engine::GameObject> wallToTurnOn;
        std::vector<engine::Ref<engine::GameObject>> wallsToTurnOff;  // normally the other wallpapers
        bool associatedTaskNeeded = true;
        UnlockContentTaskTypes::MainTaskType associatedTask = UnlockContentTaskTypes::MainTaskType::TaskPack00;
        template <class V>
        void Fields(V& v) {
            v("wallToTurnOn", wallToTurnOn);
            v("wallsToTurnOff", wallsToTurnOff);
            v("associatedTaskNeeded", associatedTaskNeeded);
            v("associatedTask", associatedTask);
        }
    };

    std::vector<WallSwapVariables> wallSwapVariables;
    int currentActiveGameobject = 0;  // the list index of the wallpaper shown
    bool SwappingGameobjectsSwapsClickEvents = false;  // long press only: re-read the object's click events
    template <class V>
    void Fields(V& v) {
        v("wallSwapVariables", wallSwapVariables);
        v("currentActiveGameobject", currentActiveGameobject);
        v("SwappingGameobjectsSwapsClickEvents", SwappingGameobjectsSwapsClickEvents);
    }

    WallSwappingEvent() {
        TriggerTapTiming = TapTriggerType::LongTap;
        repeatListWhenFinished = true;
    }

    int CurrentActiveGameObject() const { return currentActiveGameobject; }
    void SetCurrentActiveGameObject(int index) { currentActiveGameobject = index; }

    void Awake() override;  // the click event's creation, then listens for room loads
    void OnDestroy() override;
    void AddExtraFunctionsToTriggers() override;
    bool GetAnyTaskIsUnlocked() override;

    // Run by every step of this click event.
    void SwapGameobjects(InteractiveObject* obj);
    // Listener of the room manager's room-loaded event.
    void SetUpStartingWallpaper();
    void SetNextUnlockedWall();
    void SetAllWallsToNext();
    void UpdateActiveObjectNumber();
    engine::Routine UpdateActiveObjectNumberRoutine();
    bool GetIsWallUnlocked(int index);

private:
    // The wall swapper in the same place on each version of the wall (versions in copy order).
    std::vector<WallSwappingEvent*> VersionSwappers();
};

}  // namespace nookery
