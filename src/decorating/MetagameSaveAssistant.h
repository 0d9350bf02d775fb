#pragma once
// Where placed decor items stand: one saved position per item and room under "MetagameItem/<room>/<id>",
// in the local space of the room copy's decor holder. (0, 0) means no saved position.
//
// The value is a text preference: the standard Base64 of 9 bytes, a type code 0 (a list of floats)
// followed by x and y as little-endian IEEE-754 singles; (1.5, -2) is "AAAAwD8AAADA".
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace nookery {

class MetagameSaveAssistant {
public:
    static constexpr const char* kKeyPrefix = "MetagameItem/";

    // The saved-position key of the id in the active room.
    static std::string FormatItemID(const std::string& id);
    // False when no position is saved (or it reads as (0, 0)); `position` gets the value either way.
    static bool GetItemSavedPosition(const std::string& id, engine::Vector2& position);
    // Written and saved at once.
    static void SetItemSavedPosition(const std::string& id, float x, float y);
    static void DeleteItemPositionSave(const std::string& id);

    // The position encoding, for any key.
    static std::string EncodePosition(engine::Vector2 position);
    // An absent key gives `fallback`; an undecodable value logs and gives (0, 0).
    static engine::Vector2 ReadPosition(const std::string& key, engine::Vector2 fallback);
};

// Standard Base64 with padding.
std::string Base64Encode(const std::vector<unsigned char>& bytes);
std::optional<std::vector<unsigned char>> Base64Decode(const std::string& text);

}  // namespace nookery
