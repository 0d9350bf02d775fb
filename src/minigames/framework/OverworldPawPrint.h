#pragma once
// A room's paw print on the overworld: one star lit per finished challenge of the room.
//   { "type": "OverworldPawPrint", "roomName": "Kitchen", "stars": [8611, 8612, 8613, 8614, 8615] }
#include <vector>

#include "engine/object/Ref.h"
#include "src/shell/rooms/RoomNames.h"
#include "src/shell/ui/hud/OverworldHUDPanel.h"

namespace nookery {

class OverworldPawPrint : public OverworldHUDPanel {
    ENGINE_OBJECT(OverworldPawPrint, OverworldHUDPanel)
public:
    std::vector<engine::Ref<engine::GameObject>> stars;
    RoomNames roomName = RoomNames::Kitchen;
    template <class V>
    void Fields(V& v) {
        v("stars", stars);
        v("roomName", roomName);
    }

    void Start() override;
    void SetupStarTracker();
};

}  // namespace nookery
