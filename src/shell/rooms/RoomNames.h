#pragma once
// The overworld and the rooms (RoomManager::RoomNames): the one list of the house. The value names are
// also the scene names, key texts ("Rooms/Entered/Kitchen"), analytics texts and localisation terms
// ("RoomNames/Kitchen"). Scenes may give a room by its number, so a new room is appended with the next
// number (after Overworld) rather than renumbering the others.
#include <cstddef>
#include <string>

#include "engine/base/Enum.h"

namespace nookery {

#define NOOKERY_ROOM_NAMES(X) \
    X(Kitchen, 0)             \
    X(Bathroom, 1)            \
    X(Craftroom, 2)           \
    X(FairyGarden, 3)         \
    X(MusicRoom, 4)           \
    X(Playroom, 5)            \
    X(Bedroom, 6)             \
    X(Overworld, 7)

enum class RoomNames { NOOKERY_ROOM_NAMES(ENGINE_ENUM_TABLE_VALUE) };
ENGINE_ENUM_TABLE(RoomNames, NOOKERY_ROOM_NAMES)

// The values run from 0 without gaps, so a room indexes an array of kRoomNamesCount slots.
inline constexpr std::size_t kRoomNamesCount = 0 NOOKERY_ROOM_NAMES(ENGINE_ENUM_TABLE_COUNT);
static_assert([] {
    std::size_t slot = 0;
    for (int value : {NOOKERY_ROOM_NAMES(ENGINE_ENUM_TABLE_NUMBER)})
        if (value != static_cast<int>(slot++)) return false;
    return true;
}(), "room values must run 0, 1, 2, ... in the order of the list");

inline std::string RoomName(RoomNames room) { return engine::EnumName(room); }
// A room of the house: every named value but the overworld.
inline bool IsHouseRoom(RoomNames room) { return engine::EnumDefined(room) && room != RoomNames::Overworld; }

}  // namespace nookery
