#pragma once
// Text drawn to images for the UI and for text in the world: UTF-8 in any of the game's languages, with
// emoji, laid out in lines (wrapping at spaces, and between CJK characters), aligned, measured, and
// cached, so text that does not change costs nothing from frame to frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/art/Image.h"
#include "engine/base/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    int size = 32;                 // font size in pixels (the em)
    Color color = Color::white();  // emoji keep their own colours and take only the alpha
    bool bold = false;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;  // inside a box
    int wrapWidth = 0;             // pixels; 0: lines break only at '\n'
    float lineSpacing = 1.0f;      // multiple of the line height
    std::string language;          // font choice; empty: FontLibrary::Language()
    bool operator==(const TextStyle&) const = default;
};

struct TextMetrics {
    int width = 0, height = 0;  // of the laid-out text, in pixels
    int lines = 0;
    int lineHeight = 0;         // of one line at this size, spacing included
};

class TextRasterizer {
public:
    static TextMetrics Measure(std::string_view text, const TextStyle& style);
    // The text on a transparent image of its own size; with a box (both sides > 0) the image has the
    // box's size and the text is aligned inside it (and cut off where it does not fit). The same text,
    // style and box give the same cached image.
    static std::shared_ptr<const Image> Render(std::string_view text, const TextStyle& style, Vector2Int box = {});
    // Draws the text aligned inside a box of `target`; with `shrinkToFit` the size steps down (to 6 px
    // at least) until the text fits the box.
    static void DrawInBox(Image& target, int x, int y, int width, int height, std::string_view text,
                          TextStyle style, bool shrinkToFit);
    // The largest size at most style.size at which the text fits the box (6 at least).
    static int FitSize(std::string_view text, const TextStyle& style, int width, int height);

    struct CacheStats {
        uint64_t renders = 0;      // whole strings drawn (cache misses)
        uint64_t pieces = 0;       // runs and glyphs drawn by the fonts (cache misses)
        uint64_t layouts = 0;      // layouts computed (cache misses)
    };
    static CacheStats Stats();
    static void ClearCaches();  // also after FontLibrary::Reload/Configure
};

}  // namespace engine
