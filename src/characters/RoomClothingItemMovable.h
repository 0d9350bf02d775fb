#pragma once
// A piece of room clothing (a skirt): a movable item that a character who knows it wears when it is
// dropped onto them; anyone else may wear, hold or eat it like any movable, as its lists allow.
//   { "type": "RoomClothingItemMovable", "outfitId": "RainbowSkirt", "wearableBy": [], "holdableBy": ["Bunno"] }
#include <vector>

#include "src/characters/CharacterTypes.h"
#include "src/characters/RoomOutfit.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {

class RoomClothingItemMovable : public MoveableObject {
    ENGINE_OBJECT(RoomClothingItemMovable, MoveableObject)
public:
    std::vector<HeroCharacterID> wearableBy;
    std::vector<HeroCharacterID> holdableBy;
    RoomOutfitId outfitId = RoomOutfitId::None;
    template <class V>
    void Fields(V& v) {
        v("wearableBy", wearableBy);
        v("holdableBy", holdableBy);
        v("outfitId", outfitId);
    }
    RoomOutfitId OutfitId() const { return outfitId; }

    void OnContact(engine::Collider* other) override;
};

}  // namespace nookery
