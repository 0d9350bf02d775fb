#pragma once
// Writes an image as a PNG file (screenshots). Small on purpose: the art module's PNG encoder replaces it.
#include <string>

#include "engine/art/Image.h"

namespace engine {

// False (and a log line naming the file) when the file cannot be written.
bool WritePng(const Image& image, const std::string& path);

}  // namespace engine
