#pragma once
// The overworld and the rooms (RoomManager::RoomNames). The value names are also the scene names, key
// texts ("Rooms/Entered/Kitchen"), analytics texts and localisation terms ("RoomNames/Kitchen").
#include <string>

#include "engine/base/Enum.h"

namespace nookery {

enum class RoomNames {
    Kitchen = 0,
    Bathroom = 1,
    Craftroom = 2,
    FairyGarden = 3,
    MusicRoom = 4,
    Playroom = 5,
    Bedroom = 6,
    Overworld = 7
};
ENGINE_ENUM(RoomNames, Kitchen, Bathroom, Craftroom, FairyGarden, MusicRoom, Playroom, Bedroom, Overworld)

inline std::string RoomName(RoomNames room) { return engine::EnumName(room); }
inline bool IsHouseRoom(RoomNames room) { return static_cast<int>(room) >= 0 && static_cast<int>(room) <= 6; }

}  // namespace nookery
