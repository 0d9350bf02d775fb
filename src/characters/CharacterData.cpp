/*
 * Turns the character and room names read as text into enum values after loading, and decides
 * whether the entry can be used. OnAfterLoad must run before IsValid, which relies on the two
 * flags it sets.
 */
#include "src/characters/CharacterData.h"

#include "engine/art/Sprite.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(CharacterData)

void CharacterData::OnAfterLoad() {
    auto name = engine::EnumParse<HeroCharacterID>(characterNameText_);
    auto room = engine::EnumParse<RoomNames>(characterRoomText_);
    nameKnown_ = name.has_value();
    roomKnown_ = room.has_value();
    // An unknown name leaves the field at its earlier value, so the flag, not the field, tells
    // whether parsing worked.
    if (name) CharacterName = *name;
    if (room) CharacterRoom = *room;
}

bool CharacterData::IsValid() {
    std::string fault;
    if (!nameKnown_)
        fault = "unknown character \"" + characterNameText_ + "\"";
    else if (!roomKnown_)
        fault = "unknown room \"" + characterRoomText_ + "\"";
    else if (!CharacterPrefab)
        fault = "no character template";
    else if (!CharacterUIImage_AssetReference.RuntimeKeyIsValid())
        fault = "no portrait";
    // The sprite is looked up only when the cheaper checks have passed.
    if (fault.empty()) {
        // The catalogue makes sprites on first use; a name it cannot make gives a placeholder.
        engine::Sprite* s = engine::Sprite::Find(CharacterUIImage_AssetReference.key);
        if (!s || s->isPlaceholder()) fault = "no portrait \"" + CharacterUIImage_AssetReference.key + "\"";
    }
    if (fault.empty()) return true;
    // Only the first failure is logged; repeated calls return false silently.
    if (!reported_) {
        reported_ = true;
        engine::Log::Error("Character data " + assetPath + ": " + fault + "; left out of the roster");
    }
    return false;
}

}  // namespace nookery
