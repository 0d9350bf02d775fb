/*
 * Creates and removes visiting characters in the active copies of the current room, and keeps
 * spawnedHeroCharacters in step with what stands there. Both spawn calls go through
 * InstantiateHeroObjects, which makes the copies, raises the event, starts the greetings and
 * rebuilds the list; the caller then places the copies or hands one to the finger. Removal works
 * on the result of CopiesInRoom and leaves the rebuild and the button refresh to a delayed
 * routine. The list is derived from the first room copy, so code that adds or removes heroes by
 * another way has to ask for a refresh.
 */
#include "src/characters/CharacterTraversalManager.h"

#include <algorithm>

#include "src/core/QFLog.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/app/Screen.h"
#include "src/characters/CharacterSpawnFX.h"
#include "src/characters/CharacterTraversalPanel.h"
#include "src/characters/HeroCharacterIdentifier.h"
#include "src/characters/SpineRig.h"
#include "src/core/QFExtensions.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/rooms/RoomPoolable.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUController.h"

namespace nookery {
ENGINE_REGISTER(CharacterTraversalManager)
ENGINE_METHOD(CharacterTraversalManager, RefreshSpawnedHeroCharactersList)
ENGINE_METHOD(CharacterTraversalManager, StartRefreshCharacterRoutine)

namespace {

bool TraversalTutorialComplete() {
    // Without a controller the tutorial counts as not complete.
    return FTUController::Available() && FTUController::Instance()->GetIsFTUComplete(FTUType::Traversal);
}

Room* ActiveRoom() { return RoomManager::Available() ? RoomManager::Instance()->ActiveRoom() : nullptr; }

CharacterTraversalPanel* RosterPanel() {
    if (!PanelManager::Available()) return nullptr;
    return PanelManager::Instance()->GetPanel<CharacterTraversalPanel>();
}

}  // namespace

void CharacterTraversalManager::Start() {
    if (!RoomManager::Available()) {
        Quillforge::QFLog::LogError("no room manager: the roster is not told about room loads");
        return;
    }
    RoomManager::Instance()->onRoomLoaded.Add(this, &CharacterTraversalManager::OnRoomLoaded);
}

void CharacterTraversalManager::OnRoomLoaded() {
    if (TraversalTutorialComplete()) {
        // Reorders the shared roster itself; the panel's buttons take the new order when they are
        // next initialised. Until the tutorial is complete the order stays as it is and the panel
        // is scrolled back to its start instead.
        Quillforge::QFExtensions::Shuffle(characterDatas);
    } else if (CharacterTraversalPanel* panel = RosterPanel()) {
        panel->ResetScroll();
    }
    StartRefreshCharacterRoutine();
}

CharacterData* CharacterTraversalManager::GetCharacterData(HeroCharacterID character) {
    // The first match wins. A miss is logged and gives null, which the spawn calls accept by
    // making nothing.
    for (auto& d : characterDatas)
        if (d && d->CharacterName == character) return d.get();
    Quillforge::QFLog::LogError("Couldnt find data for " + engine::EnumName(character));
    return nullptr;
}

CharacterData* CharacterTraversalManager::GetCharacterData(RoomNames roomName) {
    // If two entries share a room, the one earlier in the current order is returned, so a shuffle
    // can change the answer.
    for (auto& d : characterDatas)
        if (d && d->CharacterRoom == roomName) return d.get();
    Quillforge::QFLog::LogError("Couldnt find data for " + RoomName(roomName));
    return nullptr;
}

bool CharacterTraversalManager::IsCharacterAlreadyInRoom(HeroCharacterID character) const {
    return std::find(spawnedHeroCharacters.begin(), spawnedHeroCharacters.end(), character) !=
           spawnedHeroCharacters.end();
}

void CharacterTraversalManager::PutSpecificCharacterAtTopOfList(HeroCharacterID character) {
    auto it = std::find_if(characterDatas.begin(), characterDatas.end(),
                           [&](auto& d) { return d && d->CharacterName == character; });
    if (it == characterDatas.end()) return;
    // Moves one entry to the front and keeps the order of the others: asking for C in A, B, C, D
    // gives C, A, B, D.
    std::rotate(characterDatas.begin(), it, it + 1);
}

std::vector<engine::GameObject*> CharacterTraversalManager::InstantiateHeroObjects(CharacterData* character) {
    std::vector<engine::GameObject*> made;
    Room* room = ActiveRoom();
    if (!character || !room) return made;
    if (!character->IsValid()) return made;
    for (const RoomIndex& copy : room->ActiveInstances()) {
        RoomPoolable* pool = copy.instance.get();
        // A room copy without a place for heroes is skipped, so the result can be shorter than the
        // list of copies.
        if (!pool || !pool->HeroObjects) continue;
        engine::GameObject* hero = engine::Instantiate(character->CharacterPrefab.get(), pool->HeroObjects->transform());
        if (!hero) continue;
        made.push_back(hero);
        // At this point the copy has not been placed by SpawnCharacterInMiddleOfRoom, and the
        // character is not yet added to the list of those present.
        if (hero->GetComponent<ClickEvent>()) onCharacterSpawned.Invoke(hero);
    }
    // Holds only until the refresh below rebuilds the list; it makes the character count as
    // present while the greetings start.
    spawnedHeroCharacters.push_back(character->CharacterName);
    if (TraversalTutorialComplete() && Quillforge::QFAnalyticsManager::Available())
        Quillforge::QFAnalyticsManager::Instance()->SendTraversalCharacterSpawnedEvent(
            engine::EnumName(character->CharacterName), RoomName(RoomManager::Instance()->GetRoom()));
    // A separate pass, so the greetings begin when all the copies exist and their spawn events
    // have been raised.
    for (engine::GameObject* hero : made)
        if (auto* fx = hero->GetComponent<CharacterSpawnFX>()) fx->PlaySpawnFX();
    RefreshSpawnedHeroCharactersList();
    return made;
}

std::vector<engine::GameObject*> CharacterTraversalManager::SpawnCharacterInMiddleOfRoom(CharacterData* character) {
    std::vector<engine::GameObject*> made = InstantiateHeroObjects(character);
    // Past this line an active room was found by InstantiateHeroObjects, which is why the room and
    // its manager are used below without a check.
    if (made.empty()) return made;
    Room* room = ActiveRoom();
    engine::Camera* cam = engine::Camera::main();
    float screenX = 0;
    if (cam) {
        engine::Vector3 px{static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2),
                           cam->nearClipPlane};
        screenX = cam->ScreenToWorldPoint(px).x;
    }
    RoomIndex nearest = RoomManager::Instance()->GetRoomInstanceClosestToMiddleOfScreen();
    // How far the nearest room copy's centre lies from the screen's middle. The same shift applies
    // to all copies, so each visitor stands at the same spot within its own room copy. With
    // centres at 0, 20 and 40 and the screen's middle at 23, the shift is 20 - 23 = -3 and the
    // visitors stand at 3, 23 and 43.
    float shift = nearest.instance ? nearest.centre().x - screenX : 0;
    const auto& copies = room->ActiveInstances();
    for (size_t i = 0; i < made.size() && i < copies.size(); ++i) {
        engine::Vector3 c = copies[i].centre();
        made[i]->transform()->SetPosition({c.x - shift, c.y - 4, c.z});
    }
    return made;
}

std::vector<engine::GameObject*> CharacterTraversalManager::SpawnCharacterOnCursor(CharacterData* character) {
    std::vector<engine::GameObject*> made = InstantiateHeroObjects(character);
    if (!made.empty()) StartRoutine(HandToFingerAtEndOfFrame(made.front()));
    return made;
}

engine::Routine CharacterTraversalManager::HandToFingerAtEndOfFrame(engine::Ref<engine::GameObject> first) {
    co_await engine::EndOfFrame{};
    // Tested after the wait, since the copy may have been destroyed or the input handler may have
    // gone before the frame ended. The Ref is passed by value, so the routine keeps its own across
    // the wait.
    if (!first || !InputHandler::Available()) co_return;
    if (auto* rig = first->GetComponent<SpineRig>()) InputHandler::Instance()->HandleHeroObject(rig);
}

std::vector<HeroCharacterIdentifier*> CharacterTraversalManager::CopiesInRoom(HeroCharacterID id) const {
    std::vector<HeroCharacterIdentifier*> out;
    Room* room = ActiveRoom();
    if (!room) return out;
    // Searches the whole room object, so it finds the copies in all room copies, unlike the list
    // refresh, which reads just the first. Heroes already marked for destruction are left out, so
    // a second removal in the same frame does not raise their despawn events again.
    for (auto* hero : room->gameObject()->GetComponentsInChildren<HeroCharacterIdentifier>(true))
        if (hero->CharacterID() == id && !hero->gameObject()->IsPendingDestroy()) out.push_back(hero);
    return out;
}

void CharacterTraversalManager::CharacterDropsAllItemsInRoom(HeroCharacterID characterID) {
    for (HeroCharacterIdentifier* hero : CopiesInRoom(characterID)) {
        Quillforge::QFLog::Log("Gonna drop all items for " + engine::EnumName(characterID));
        if (auto* rig = hero->GetComponent<SpineRig>()) rig->DropAllItems();
    }
}

void CharacterTraversalManager::RemoveCharacterInRoom(HeroCharacterID characterID) {
    for (HeroCharacterIdentifier* hero : CopiesInRoom(characterID)) {
        Quillforge::QFLog::Log("Gonna drop all items for " + engine::EnumName(characterID));
        // Held items are released before the character that holds them is destroyed.
        if (auto* rig = hero->GetComponent<SpineRig>()) rig->DropAllItems();
        engine::Destroy(hero->gameObject());
        onCharacterDespawned.Invoke(characterID);
        // The refresh lists a character once however many copies it has: with three copies the
        // first pass erases the entry and the other two find nothing. The event above is raised
        // before the erase, so on that first pass its listeners still see the character as
        // present.
        auto it = std::find(spawnedHeroCharacters.begin(), spawnedHeroCharacters.end(), characterID);
        if (it != spawnedHeroCharacters.end()) spawnedHeroCharacters.erase(it);
    }
    StartRoutine(RefreshAfterRemoval());
}

void CharacterTraversalManager::RemoveCharacterInRoom(int characterID) {
    // A scene-bound event can carry a number that is no character; it is logged and nothing is
    // removed.
    if (!engine::EnumDefined(static_cast<HeroCharacterID>(characterID))) {
        Quillforge::QFLog::LogError("no character number " + std::to_string(characterID) + " to remove");
        return;
    }
    RemoveCharacterInRoom(static_cast<HeroCharacterID>(characterID));
}

engine::Routine CharacterTraversalManager::RefreshAfterRemoval() {
    co_await engine::Seconds{kRefreshButtonsDelay};
    // The list must be rebuilt before the buttons refresh, because each button reads it to decide
    // its tint and whether its particles play.
    RefreshSpawnedHeroCharactersList();
    if (CharacterTraversalPanel* panel = RosterPanel()) panel->RefreshAllButtons(true);
}

void CharacterTraversalManager::RefreshSpawnedHeroCharactersList() {
    spawnedHeroCharacters.clear();
    Room* room = ActiveRoom();
    if (!room || room->ActiveInstances().empty()) return;
    // One copy is enough, because a visitor is made in each room copy.
    RoomPoolable* first = room->ActiveInstances().front().instance.get();
    if (!first || !first->HeroObjects) return;
    for (auto* hero : first->HeroObjects->GetComponentsInChildren<HeroCharacterIdentifier>(false)) {
        if (hero->gameObject()->IsPendingDestroy()) continue;
        // Looks in the list being built, which was cleared above, so two heroes with the same id
        // give one entry.
        if (!IsCharacterAlreadyInRoom(hero->CharacterID())) spawnedHeroCharacters.push_back(hero->CharacterID());
    }
}

void CharacterTraversalManager::StartRefreshCharacterRoutine() { StartRoutine(RefreshAtEndOfFrame()); }

engine::Routine CharacterTraversalManager::RefreshAtEndOfFrame() {
    // Callers of StartRefreshCharacterRoutine still see the old list until the frame ends.
    co_await engine::EndOfFrame{};
    RefreshSpawnedHeroCharactersList();
}

}  // namespace nookery
