#pragma once
// The root of one copy of a room's content: the part the strip clones. Its containers hold the copy's
// background, floor, fixed and movable objects, characters and decorating items.
//
//   { "id": 2, "name": "KitchenCopy", "parent": 1,
//     "components": [ { "type": "RoomPoolable", "Background": 3, "Floor": 4, "FixedObjects": 5,
//                       "MoveableObjects": 6, "HeroObjects": 7, "MetagameObjects": 8 } ] }
#include "engine/object/Ref.h"
#include "src/characters/CharacterTypes.h"
#include "src/core/Poolable.h"
#include "src/decorating/MetagameArea.h"

namespace nookery {

class HeroCharacterIdentifier;
class Room;

class RoomPoolable : public Poolable {
    ENGINE_OBJECT(RoomPoolable, Poolable)
public:
    engine::Ref<engine::GameObject> Background;
    engine::Ref<engine::GameObject> Floor;
    engine::Ref<engine::GameObject> FixedObjects;
    engine::Ref<engine::GameObject> MoveableObjects;
    engine::Ref<engine::GameObject> HeroObjects;
    engine::Ref<engine::GameObject> MetagameObjects;
    engine::Ref<MetagameArea> metagameArea;  // the copy's decorating area
    template <class V>
    void Fields(V& v) {
        v("Background", Background);
        v("Floor", Floor);
        v("FixedObjects", FixedObjects);
        v("MoveableObjects", MoveableObjects);
        v("HeroObjects", HeroObjects);
        v("MetagameObjects", MetagameObjects);
        v("MetagameArea", metagameArea);
    }

    engine::Ref<Room> parentRoom;  // set when the copy is taken into the room

    void Awake() override;
    // True when the copy belongs to a room and is that room's alpha copy.
    bool isPrimaryRoom() const;
    // The first character with that id anywhere in the strip, inactive ones included.
    HeroCharacterIdentifier* GetFirstHeroObject(HeroCharacterID id) const;
};

}  // namespace nookery
