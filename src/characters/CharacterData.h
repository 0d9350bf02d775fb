#pragma once
// One roster entry: which character, its home room, its two portrait sprites and the character as placed
// in a room. A data asset under assets/data/Characters/:
//   { "type": "CharacterData", "CharacterName": "Tolla", "CharacterRoom": "Bedroom",
//     "CharacterUIImage_AssetReference": "UI_Roster_Tolla", "CharacterUIBackgroundCircle_AssetReference":
//     "UI_Roster_Circle_Tolla", "CharacterPrefab": "Characters/Tolla" }
// The character and room are read as names, so an unknown one marks the entry unusable (IsValid) instead
// of quietly becoming the first character.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"
#include "src/characters/CharacterTypes.h"
#include "src/shell/rooms/RoomNames.h"

namespace nookery {

class CharacterData : public engine::Asset {
    ENGINE_OBJECT(CharacterData, engine::Asset)
public:
    HeroCharacterID CharacterName = HeroCharacterID::Bunno;
    RoomNames CharacterRoom = RoomNames::Kitchen;
    engine::AssetReference CharacterUIImage_AssetReference;
    engine::AssetReference CharacterUIBackgroundCircle_AssetReference;
    engine::Ref<engine::GameObject> CharacterPrefab;
    template <class V>
    void Fields(V& v) {
        v("CharacterName", characterNameText_);
        v("CharacterRoom", characterRoomText_);
        v("CharacterUIImage_AssetReference", CharacterUIImage_AssetReference);
        v("CharacterUIBackgroundCircle_AssetReference", CharacterUIBackgroundCircle_AssetReference);
        v("CharacterPrefab", CharacterPrefab);
    }

    void OnAfterLoad() override;
    // Names a known character and room and has a template and a portrait; a bad entry is logged once,
    // with the asset's name, when it is checked.
    bool IsValid();

private:
    std::string characterNameText_;
    std::string characterRoomText_;
    bool nameKnown_ = false;
    bool roomKnown_ = false;
    bool reported_ = false;
};

}  // namespace nookery
