#pragma once
// Which character this is; every character object carries exactly one.
//   { "type": "HeroCharacterIdentifier", "characterId": "Tolla" }
#include "engine/object/Behaviour.h"
#include "src/characters/CharacterTypes.h"

namespace nookery {

class HeroCharacterIdentifier : public engine::Behaviour {
    ENGINE_OBJECT(HeroCharacterIdentifier, engine::Behaviour)
public:
    HeroCharacterID characterId = HeroCharacterID::Bunno;
    template <class V>
    void Fields(V& v) {
        v("characterId", characterId);
    }
    HeroCharacterID CharacterID() const { return characterId; }
};

}  // namespace nookery
