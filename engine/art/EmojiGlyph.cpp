/*
 * Turns an emoji into an image through SDL_ttf, or draws a coloured tile with a label in its
 * place. RasterizeOrFallback() tries Rasterize() first and calls Fallback() when the image comes
 * back empty. Open fonts belong to FontLibrary, so a handle from it is used at once and not kept.
 */
#include "engine/art/EmojiGlyph.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/art/FontLibrary.h"
#include "engine/art/ImageOps.h"
#include "engine/art/SdlSurface.h"
#include "engine/art/ShapeRaster.h"
#include "engine/art/TextRasterizer.h"
#include "engine/art/Utf8.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
// Bright tile colours a child tells apart easily.
constexpr Color kTiles[] = {{1.00f, 0.42f, 0.42f}, {1.00f, 0.70f, 0.20f}, {0.98f, 0.85f, 0.20f},
                            {0.40f, 0.80f, 0.35f}, {0.25f, 0.70f, 0.95f}, {0.60f, 0.45f, 0.95f},
                            {1.00f, 0.50f, 0.80f}, {0.20f, 0.80f, 0.75f}};

std::string StripText(std::string_view emoji) {
    // Spaces and line breaks around a glyph name in a recipe are not part of it.
    size_t a = emoji.find_first_not_of(" \t\r\n"), b = emoji.find_last_not_of(" \t\r\n");
    return a == std::string_view::npos ? std::string() : std::string(emoji.substr(a, b - a + 1));
}
}  // namespace

bool EmojiGlyph::IsAvailable(std::string_view emoji) {
    std::string text = StripText(emoji);
    if (text.empty()) return false;
    int face = FontLibrary::EmojiFace();
    if (face < 0) return false;
    // Characters are checked one by one, so true does not promise that the font joins a sequence
    // into a single picture.
    for (char32_t cp : utf8::Decode(text))
        if (!utf8::IsFormatOrModifier(cp) && cp != 0x20E3 && !FontLibrary::Provides(face, cp)) return false;
    return true;
}

Image EmojiGlyph::Rasterize(std::string_view emoji, int width, int height) {
    if (width <= 0 || height <= 0 || !IsAvailable(emoji)) return {};
    // Trim() may close handles, so it runs before Open() hands one out, not while one is in use.
    FontLibrary::Trim();
    int face = FontLibrary::EmojiFace();
    TTF_Font* f = FontLibrary::Open(face, std::max(width, height));
    if (!f) return {};
    std::string text = StripText(emoji);
    SurfacePtr s(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}));
    Image glyph = ImageFromSurface(s.get());
    // A rendering without a single opaque pixel counts as a failure, which lets
    // RasterizeOrFallback() draw the tile instead of a blank.
    if (glyph.CountOpaque() == 0) return {};
    return ImageOps::FitInside(glyph, width, height);
}

Image EmojiGlyph::Fallback(int width, int height, const std::string& label) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The same label gets the same colour within a run; std::hash does not promise the same value
    // in another build, so the colour must not be relied on there.
    size_t hash = std::hash<std::string>{}(label);
    Color c = kTiles[hash % (sizeof(kTiles) / sizeof(kTiles[0]))];
    ShapeSpec tile;
    tile.kind = ShapeKind::RoundedRect;
    tile.cornerRadius = std::min(width, height) * 0.22f;
    tile.fill.color = c;
    tile.outlineColor = {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1};
    tile.outlineWidth = std::max(2.0f, std::min(width, height) * 0.05f);
    Image img = ShapeRaster::Draw(tile, width, height);
    TextStyle style;
    style.size = std::max(6, height / 3);
    style.bold = true;
    style.color = {0.12f, 0.12f, 0.16f, 1};
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    // For 128 x 128 the outline is 6.4, so pad is 6 + 12 = 18 and the label gets 92 x 92. At 4 x 4
    // the pad is 2, nothing is left inside and the tile stays without text.
    int pad = int(tile.outlineWidth) + std::min(width, height) / 10;
    int innerW = width - 2 * pad, innerH = height - 2 * pad;
    if (!label.empty() && innerW > 0 && innerH > 0) {
        style.wrapWidth = innerW;
        TextRasterizer::DrawInBox(img, pad, pad, innerW, innerH, label, style, /*shrinkToFit=*/true);
    }
    return img;
}

Image EmojiGlyph::RasterizeOrFallback(std::string_view emoji, int width, int height, const std::string& label) {
    Image img = Rasterize(emoji, width, height);
    if (!img.empty()) return img;
    std::string text = StripText(emoji);
    // The key is the stripped text, so the same emoji asked for at other sizes or with spaces
    // around it is not logged again.
    Log::Once(LogLevel::Warning, "emoji:" + text,
              "Emoji \"" + text + "\" cannot be drawn in colour here (" +
                  (FontLibrary::HasEmojiFont() ? "the emoji font lacks it" : "no colour emoji font") +
                  "); drawn as a tile labelled \"" + label + "\"");
    return Fallback(width, height, label);
}

}  // namespace engine
