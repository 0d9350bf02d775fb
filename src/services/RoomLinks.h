#pragma once
// What subsystems 6 to 9 read of the room shell in one place: the room being shown.
#include <string>

namespace nookery {

class Room;

// The room manager's active room (the Room of the loaded room or overworld scene); without a room manager
// the first Room of the loaded scenes; none before any room is loaded.
Room* ActiveRoom();
// Its RoomManager::RoomNames value name ("Overworld" in the overworld); empty without a room.
std::string ActiveRoomName();

}  // namespace nookery
