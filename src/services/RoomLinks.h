#pragma once
// What subsystems 6 to 9 read of the room shell in one place: the name of the room being shown.
#include <string>

namespace nookery {

// The active room's name (a RoomManager::RoomNames value name, "Overworld" in the overworld); empty before
// any room is loaded.
std::string ActiveRoomName();

}  // namespace nookery
