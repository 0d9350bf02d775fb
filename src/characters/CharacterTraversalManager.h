#pragma once
// Brings visiting characters into the current room and sends them away: one copy per room copy, the list
// of characters present, and the spawn and despawn events tasks listen to. Nothing here is saved; a
// visitor exists only in the loaded room's copies.
//
// On a persistent object of the main scene, the roster in its display order:
//   { "type": "CharacterTraversalManager", "characterDatas": ["Characters/Tolla", "Characters/Bunno", ...] }
#include <string>
#include <vector>

#include "engine/object/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "src/characters/CharacterData.h"
#include "src/characters/CharacterTypes.h"
#include "src/core/Singleton.h"
#include "src/shell/rooms/RoomNames.h"

namespace nookery {

class HeroCharacterIdentifier;

class CharacterTraversalManager : public PersistentSingleton<CharacterTraversalManager> {
    ENGINE_OBJECT(CharacterTraversalManager, PersistentSingleton<CharacterTraversalManager>)
public:
    static constexpr float kRefreshButtonsDelay = 0.8f;

    std::vector<engine::AssetRef<CharacterData>> characterDatas;
    template <class V>
    void Fields(V& v) {
        v("characterDatas", characterDatas);
    }

    // A visitor copy was made (one per room copy, when its template has a click event).
    engine::Event<engine::GameObject*> onCharacterSpawned;
    // A character copy was removed (one per copy).
    engine::Event<HeroCharacterID> onCharacterDespawned;
    std::vector<HeroCharacterID> spawnedHeroCharacters;  // characters present in the current room

    void Start() override;

    // ---- The roster ----
    const std::vector<engine::AssetRef<CharacterData>>& GetAllCharacterDatas() const { return characterDatas; }
    CharacterData* GetCharacterData(HeroCharacterID character);
    CharacterData* GetCharacterData(RoomNames roomName);
    bool IsCharacterAlreadyInRoom(HeroCharacterID character) const;
    void PutSpecificCharacterAtTopOfList(HeroCharacterID character);

    // ---- Bringing characters in ----
    // Every copy stands under the screen centre of the visible copy, 4 units below its room's centre.
    std::vector<engine::GameObject*> SpawnCharacterInMiddleOfRoom(CharacterData* character);
    // The copies are made now; at the end of the frame the ongoing touch takes the first one.
    std::vector<engine::GameObject*> SpawnCharacterOnCursor(CharacterData* character);
    // One instance of the template per room copy, in copy order.
    std::vector<engine::GameObject*> InstantiateHeroObjects(CharacterData* character);

    // ---- Sending them away ----
    void CharacterDropsAllItemsInRoom(HeroCharacterID characterID);
    void RemoveCharacterInRoom(HeroCharacterID characterID);
    void RemoveCharacterInRoom(int characterID);  // for scene-bound events

    void RefreshSpawnedHeroCharactersList();
    void StartRefreshCharacterRoutine();

private:
    void OnRoomLoaded();
    std::vector<HeroCharacterIdentifier*> CopiesInRoom(HeroCharacterID id) const;
    engine::Routine RefreshAtEndOfFrame();
    engine::Routine HandToFingerAtEndOfFrame(engine::Ref<engine::GameObject> first);
    engine::Routine RefreshAfterRemoval();
};

}  // namespace nookery
