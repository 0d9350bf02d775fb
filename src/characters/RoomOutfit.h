#pragma once
// Room clothing: the skirts lying in a room that a character who knows them can wear.
#include <string>

#include "engine/base/Enum.h"

namespace nookery {

enum class RoomOutfitId { None = 0, RainbowSkirt = 1, FlowerSkirt = 2 };
ENGINE_ENUM(RoomOutfitId, None, RainbowSkirt, FlowerSkirt)

// What a character shows when it wears one piece of room clothing.
struct RoomClothingItem {
    RoomOutfitId OutfitId = RoomOutfitId::None;
    std::string SlotName = "Hair_front";
    std::string AttachmentName = "Hair_Front";
    template <class V>
    void Fields(V& v) {
        v("OutfitId", OutfitId);
        v("SlotName", SlotName);
        v("AttachmentName", AttachmentName);
    }
};

}  // namespace nookery
