/*
 * Looks the room up afresh on each call and stores nothing, so an answer holds only for the
 * moment.
 */
#include "src/services/RoomLinks.h"

#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {

Room* ActiveRoom() {
    return RoomManager::Available() ? RoomManager::Instance()->ActiveRoom() : engine::FindObjectOfType<Room>();
}

std::string ActiveRoomName() {
    Room* room = ActiveRoom();
    return room ? RoomName(room->roomName) : std::string();
}

}  // namespace nookery
