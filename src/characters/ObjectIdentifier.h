#pragma once
// A wearable model hidden inside a character (hat, visor, headphones): which item it shows and whether
// this character may wear it.
//   { "name": "PirateHat", "active": false, "components": [
//       { "type": "SpriteRenderer", "sprite": "Wear_PirateHat" },
//       { "type": "ObjectIdentifier", "id": "PirateHat", "allowWearableOnThisCharacter": true } ] }
#include "engine/object/Behaviour.h"
#include "src/characters/CharacterTypes.h"

namespace nookery {

class ObjectIdentifier : public engine::Behaviour {
    ENGINE_OBJECT(ObjectIdentifier, engine::Behaviour)
public:
    ObjID id = ObjID::None;
    bool allowWearableOnThisCharacter = true;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("allowWearableOnThisCharacter", allowWearableOnThisCharacter);
    }
};

}  // namespace nookery
