#pragma once
// The room clothes a character can put on (a skirt dropped onto it): shown as a skeleton attachment while
// the movable item itself is put away; dropping everything puts it back into the room at the character.
//   { "type": "RoomChangeCharacterOutfit", "clothing": [
//       { "OutfitId": "RainbowSkirt", "SlotName": "Skirt", "AttachmentName": "RainbowSkirt" } ] }
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "src/characters/RoomOutfit.h"

namespace nookery {

class RoomClothingItemMovable;

class RoomChangeCharacterOutfit : public engine::Behaviour {
    ENGINE_OBJECT(RoomChangeCharacterOutfit, engine::Behaviour)
public:
    std::vector<RoomClothingItem> clothing;
    template <class V>
    void Fields(V& v) {
        v("clothing", clothing);
    }

    struct WornOutfitData {
        const RoomClothingItem* wornOutfit = nullptr;
        engine::Ref<RoomClothingItemMovable> moveable;
    };
    WornOutfitData wornOutfitData;

    engine::Skeleton* Skeleton();
    // Wears the movable's piece; false when this character cannot.
    bool SetOutfit(RoomClothingItemMovable* movable);
    // Takes the worn piece off and puts its movable back into the room.
    void TryDropItem();
    void ResetMovable();
    RoomOutfitId WornOutfit() const { return wornOutfitData.wornOutfit ? wornOutfitData.wornOutfit->OutfitId : RoomOutfitId::None; }

private:
    engine::Ref<engine::Skeleton> skeleton_;
    bool looked_ = false;
};

}  // namespace nookery
