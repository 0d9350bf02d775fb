#pragma once
// Seasonal decoration in a room or the overworld: after every scene load in which the room manager's
// current room is this item's room, its child is shown exactly while its season is on. Without the
// seasonal manager or a child, the child stays as the scene has it.
//   { "id": 90, "name": "XmasWreath", "components": [
//       { "type": "SeasonalEventItem", "season": "Christmas", "room": "Kitchen", "childToTurnOn": 91 } ] },
//   { "id": 91, "name": "Wreath", "parent": 90, "active": false, "components": [ { "type": "SpriteRenderer", "sprite": "Xmas_Wreath" } ] }
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "src/shell/rooms/RoomNames.h"
#include "src/shell/seasonal/SeasonEventType.h"

namespace nookery {

class SeasonalEventItem : public engine::Behaviour {
    ENGINE_OBJECT(SeasonalEventItem, engine::Behaviour)
public:
    SeasonEventType season = SeasonEventType::NoneAvailable;
    RoomNames room = RoomNames::Kitchen;
    engine::Ref<engine::GameObject> childToTurnOn;
    template <class V>
    void Fields(V& v) {
        v("season", season);
        v("room", room);
        v("childToTurnOn", childToTurnOn);
    }

    void Awake() override;  // listens for room loads
    void OnDestroy() override;
    // Listener of the room manager's room-loaded event.
    void OnRoomLoaded();
    void CanIShowThisEventItem();
};

}  // namespace nookery
