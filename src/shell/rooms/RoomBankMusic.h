#pragma once
// Gives the Room on the same object its background music from a group of an audio bank, so a room scene
// names its loop ("Kitchen" in "Music_Rooms") instead of carrying the clip's recipe. A missing Room or
// group is logged and the room stays silent.
//   { "id": 1, "name": "Room", "components": [ { "type": "Room", "roomName": "Kitchen" },
//       { "type": "RoomBankMusic", "musicName": "Kitchen", "bankName": "Music_Rooms" } ] }
#include <string>

#include "engine/object/Behaviour.h"

namespace nookery {

class RoomBankMusic : public engine::Behaviour {
    ENGINE_OBJECT(RoomBankMusic, engine::Behaviour)
public:
    std::string musicName;
    std::string bankName = "Music_Rooms";
    template <class V>
    void Fields(V& v) {
        v("musicName", musicName);
        v("bankName", bankName);
    }

    // Before the room starts (and plays its music).
    void Awake() override;
};

}  // namespace nookery
