#pragma once
// The main scene's hand-over: when it starts, it asks the room manager to switch to the first room of
// play (the overworld by default), so the switch is booked like any other. Without a room manager it
// loads that scene directly.
//   { "name": "StartRoom", "components": [ { "type": "StartRoomLoader", "room": "Overworld" } ] }
#include "engine/object/Behaviour.h"
#include "src/shell/rooms/RoomNames.h"

namespace nookery {

class StartRoomLoader : public engine::Behaviour {
    ENGINE_OBJECT(StartRoomLoader, engine::Behaviour)
public:
    RoomNames room = RoomNames::Overworld;
    template <class V>
    void Fields(V& v) {
        v("room", room);
    }

    void Start() override;
};

}  // namespace nookery
