#pragma once
// PNG files: screenshots, photos, gallery pictures and art from files. Failures are logged and give an
// empty result (or false), never an exception.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/art/Image.h"

namespace engine {

class Png {
public:
    // The image as PNG bytes; empty when it cannot be encoded.
    static std::vector<uint8_t> Encode(const Image& image);
    // `source` names the bytes in the log line.
    static std::optional<Image> Decode(const std::vector<uint8_t>& bytes, const std::string& source = "PNG data");
    static std::optional<Image> Decode(const uint8_t* bytes, size_t size, const std::string& source = "PNG data");
    // Writes a temporary file beside `path` and renames it, so a failed write never leaves half a picture.
    static bool Save(const Image& image, const std::string& path);
    static std::optional<Image> Load(const std::string& path);
};

}  // namespace engine
