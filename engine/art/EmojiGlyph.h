#pragma once
// Emoji as pictures: one emoji (or a short sequence: skin tones, flags, joined families, where the font
// has them) drawn in colour from the colour emoji font and fitted into an image of the asked size.
#include <string>
#include <string_view>

#include "engine/art/Image.h"

namespace engine {

class EmojiGlyph {
public:
    // True when the colour emoji font is installed and has every character of the text.
    static bool IsAvailable(std::string_view emoji);
    // The emoji scaled to fit width x height (aspect kept, centred); empty when it cannot be drawn.
    static Image Rasterize(std::string_view emoji, int width, int height);
    // Never blank: the emoji, or else (logged once per emoji) a bright rounded shape showing `label`.
    static Image RasterizeOrFallback(std::string_view emoji, int width, int height, const std::string& label);
    // The stand-in picture on its own: a bright rounded tile, its colour chosen by the label.
    static Image Fallback(int width, int height, const std::string& label);
};

}  // namespace engine
