/*
 * Steps through a list of wall entries, turning on the next unlocked wall and turning off the ones
 * its entry names. A trigger reaches SetNextUnlockedWall through SwapGameobjects, and
 * GetIsWallUnlocked asks the task manager which entries may show. After a room loads, a routine
 * waits for the end of the frame, then advances the matching components on the object's copies and
 * takes over the index of one of them.
 */
#include "src/shell/walls/WallSwappingEvent.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/progression/UnlockContentTaskManager.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(WallSwappingEvent)

namespace {
RoomManager* Rooms() {
    if (RoomManager::Available()) return RoomManager::Instance();
    return engine::FindObjectOfType<RoomManager>();
}
}  // namespace

void WallSwappingEvent::Awake() {
    UnlockableClickEvent::Awake();
    if (RoomManager* rm = Rooms()) rm->onRoomLoaded.Add(this, &WallSwappingEvent::SetUpStartingWallpaper);
}

void WallSwappingEvent::OnDestroy() {
    // Unlike Rooms, this does not search the scene: with no manager available there is nothing to
    // unsubscribe from.
    if (RoomManager* rm = RoomManager::IfAvailable())
        rm->onRoomLoaded.Remove(this, &WallSwappingEvent::SetUpStartingWallpaper);
    UnlockableClickEvent::OnDestroy();
}

void WallSwappingEvent::AddExtraFunctionsToTriggers() {
    for (auto& step : triggerEventInstances)
        if (step) step->onTrigger.Add(this, &WallSwappingEvent::SwapGameobjects);
}

void WallSwappingEvent::SwapGameobjects(InteractiveObject*) { SetNextUnlockedWall(); }

// An index out of range counts as locked. Without a task manager every valid index counts as
// unlocked, while an entry whose needed task is not found stays locked.
bool WallSwappingEvent::GetIsWallUnlocked(int index) {
    if (index < 0 || static_cast<size_t>(index) >= wallSwapVariables.size()) return false;
    if (!UnlockContentTaskManager::Available()) {
        engine::Log::Info(kNoTaskManager);
        return true;
    }
    const WallSwapVariables& entry = wallSwapVariables[static_cast<size_t>(index)];
    if (!entry.associatedTaskNeeded) return true;
    UnlockContentTask* task = UnlockContentTaskManager::Instance()->GetTask(entry.associatedTask);
    return task && task->IsComplete();
}

void WallSwappingEvent::SetNextUnlockedWall() {
    int count = static_cast<int>(wallSwapVariables.size());
    if (count == 0) return;
    int found = -1;
    for (int step = 1; step <= kMaxTries && found < 0; ++step) {
        // Starts one past the current entry and wraps round: with 3 entries and the current one at
        // 2, step 1 gives 0. Adding count before the second remainder keeps the result from going
        // negative.
        int candidate = ((currentActiveGameobject + step) % count + count) % count;
        if (GetIsWallUnlocked(candidate)) found = candidate;
    }
    if (found < 0) return;
    WallSwapVariables& entry = wallSwapVariables[static_cast<size_t>(found)];
    engine::GameObject* wall = entry.wallToTurnOn.get();
    // When the wall found is already showing, nothing changes, the current index included.
    if (wall && wall->activeSelf()) return;
    if (wall) wall->SetActive(true);
    // The wall just turned on is skipped, so listing it among its own entry's walls to turn off
    // does no harm.
    for (auto& other : entry.wallsToTurnOff)
        if (other && other.get() != wall) other->SetActive(false);
    currentActiveGameobject = found;
    if (SwappingGameobjectsSwapsClickEvents && TriggerTapTiming == TapTriggerType::LongTap && interactiveObject)
        interactiveObject->SwapInAvailableClickEvent();
}

// An entry that needs a task counts once it is unlocked, even if its wall is showing; one without
// a task counts only while its wall is missing or switched off.
bool WallSwappingEvent::GetAnyTaskIsUnlocked() {
    for (size_t i = 0; i < wallSwapVariables.size(); ++i) {
        const WallSwapVariables& entry = wallSwapVariables[i];
        if (entry.associatedTaskNeeded) {
            if (GetIsWallUnlocked(static_cast<int>(i))) return true;
        } else if (!entry.wallToTurnOn || !entry.wallToTurnOn->activeSelf()) {
            return true;
        }
    }
    return false;
}

void WallSwappingEvent::SetUpStartingWallpaper() {
    if (gameObject()->activeInHierarchy()) StartRoutine(UpdateActiveObjectNumberRoutine());
}

engine::Routine WallSwappingEvent::UpdateActiveObjectNumberRoutine() {
    co_await engine::EndOfFrame{};  // by then the room has built its strip of copies
    // The walls advance first, so that the index copied next is the one reached after the swap.
    SetAllWallsToNext();
    UpdateActiveObjectNumber();
}

std::vector<WallSwappingEvent*> WallSwappingEvent::VersionSwappers() {
    std::vector<WallSwappingEvent*> out;
    RoomManager* rm = RoomManager::IfAvailable();
    Room* room = rm ? rm->ActiveRoom() : nullptr;
    if (!room || !interactiveObject) return out;
    auto mine = GetComponents<WallSwappingEvent>();
    // One object can carry several of these components, so they are paired by position: the second
    // one here goes with the second on each copy, and a copy with fewer is left out.
    size_t slot = 0;
    while (slot < mine.size() && mine[slot] != this) ++slot;
    for (InteractiveObject* v : room->GetNearestInstancesOfObject(interactiveObject.get(), gameObject()->name)) {
        auto theirs = v->gameObject()->GetComponents<WallSwappingEvent>();
        if (slot < theirs.size()) out.push_back(theirs[slot]);
    }
    return out;
}

void WallSwappingEvent::SetAllWallsToNext() {
    std::vector<engine::Ref<WallSwappingEvent>> versions;
    for (auto* w : VersionSwappers()) versions.emplace_back(w);
    // A single match means there is no other copy to keep in step, so the wall stays as it is.
    if (versions.size() < 2) return;
    for (auto& w : versions)
        if (w) w->SetNextUnlockedWall();
}

void WallSwappingEvent::UpdateActiveObjectNumber() {
    for (WallSwappingEvent* w : VersionSwappers())
        if (w != this) {
            // Takes the index of the first counterpart other than itself; with none, its own index
            // stays.
            currentActiveGameobject = w->currentActiveGameobject;
            return;
        }
}

}  // namespace nookery
