/*
 * Turns a string into a picture with TextRasterizer and places it as one quad in the rectangle.
 * The layout methods measure the text in canvas units, while BuildMesh works in screen pixels and
 * divides the finished picture back to units. BuildMesh compares the picture's inputs with those
 * kept in drawn_ and calls Draw only when one differs, so a change of alpha reuses the picture.
 * Measuring and drawing both take the font from FontLanguage, which turns a font name into a
 * language code. The height is measured against the rectangle's current width, so the width must
 * be settled before CalculateLayoutInputVertical runs.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/art/FontLibrary.h"
#include "engine/art/TextRasterizer.h"
#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER(Text)

namespace {
// Relies on TextAnchor listing its values in rows of three: the remainder is the column and, in
// VerticalOf, the quotient is the row. MiddleRight is 5, so 5 % 3 = 2 gives Right and 5 / 3 = 1
// gives Middle.
TextAlign HorizontalOf(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 0: return TextAlign::Left;
        case 1: return TextAlign::Center;
        default: return TextAlign::Right;
    }
}
TextVerticalAlign VerticalOf(TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
        case 0: return TextVerticalAlign::Top;
        case 1: return TextVerticalAlign::Middle;
        default: return TextVerticalAlign::Bottom;
    }
}
constexpr int kMaxPixelSize = 512;
}  // namespace

// The font name passed in is ignored: the flag makes FontLanguage return "" from here on, even
// when `font` names one.
void Text::SetLocalizedText(const std::string& localized, const std::string&) {
    text = localized;
    followLanguage_ = true;
}

std::string Text::FontLanguage() const {
    if (font.empty() || followLanguage_) return "";
    // Tested before the search, so a font that several languages share resolves to the current
    // language and not to the first match in the list.
    if (FontLibrary::ForLanguage(FontLibrary::Language()).font == font) return "";
    for (const std::string& code : FontLibrary::Languages())
        if (FontLibrary::ForLanguage(code).font == font) return code;
    Log::Once(LogLevel::Warning, "ui:font:" + font,
              "Text \"" + gameObject()->name + "\": font \"" + font +
                  "\" is not in the font table; the language's font is used");
    return "";
}

void Text::CalculateLayoutInputHorizontal() {
    TextStyle s;
    s.size = std::clamp(fontSize, 1, kMaxPixelSize);
    s.bold = fontStyle == FontStyle::Bold;
    s.lineSpacing = lineSpacing;
    s.language = FontLanguage();
    preferredWidth_ = text.empty() ? 0.0f : float(TextRasterizer::Measure(text, s).width);
}

void Text::CalculateLayoutInputVertical() {
    TextStyle s;
    s.size = std::clamp(fontSize, 1, kMaxPixelSize);
    s.bold = fontStyle == FontStyle::Bold;
    s.lineSpacing = lineSpacing;
    s.language = FontLanguage();
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) s.wrapWidth = std::max(1, int(std::floor(rt->rect().width)));
    preferredHeight_ = text.empty() ? 0.0f : float(TextRasterizer::Measure(text, s).height);
}

void Text::BuildMesh(const UIMeshContext& ctx, UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Rect r = rt->rect();
    float px = ctx.pixelsPerUnit > 0 ? ctx.pixelsPerUnit : 1;
    Color c = DrawColor();
    TextStyle s;
    s.color = {c.r, c.g, c.b, 1};  // the alpha goes on the vertices, so fades redraw nothing
    s.bold = fontStyle == FontStyle::Bold;
    s.align = HorizontalOf(alignment);
    s.verticalAlign = VerticalOf(alignment);
    s.lineSpacing = lineSpacing;
    s.language = FontLanguage();
    int boxW = std::max(0, Mathf::RoundToInt(r.width * px)), boxH = std::max(0, Mathf::RoundToInt(r.height * px));
    if (horizontalOverflow == HorizontalWrapMode::Wrap) s.wrapWidth = std::max(1, boxW);
    bool boxed = horizontalOverflow == HorizontalWrapMode::Wrap && verticalOverflow == VerticalWrapMode::Truncate &&
                 boxW > 0 && boxH > 0;
    Color vertex{1, 1, 1, c.a};
    // s has no size yet, so the key uses that field for fontSize; the pixel size is worked out in
    // Draw.
    TextStyle key = s;
    key.size = fontSize;
    Drawn& d = drawn_;
    bool bestFit = resizeTextForBestFit && boxW > 0 && boxH > 0;
    bool same = d.image && d.text == text && d.style == key && d.box == Vector2Int{boxW, boxH} && d.boxed == boxed &&
                d.bestFit == bestFit && d.minSize == resizeTextMinSize && d.maxSize == resizeTextMaxSize &&
                d.fonts == FontLibrary::Generation() && d.pixelsPerUnit == px;
    if (!same) {
        // The image starts null; if Draw returns none, the next BuildMesh finds no match and tries
        // again.
        d = Drawn{text, key, {boxW, boxH}, boxed, bestFit, resizeTextMinSize, resizeTextMaxSize,
                  FontLibrary::Generation(), px, fontSize, nullptr};
        d.image = Draw(s, px, boxW, boxH, boxed, d.size);
    }
    drawnSize_ = d.size;
    std::shared_ptr<const engine::Image> img = d.image;
    if (!img || img->empty()) return;
    mesh.texture.image = std::const_pointer_cast<engine::Image>(img);
    if (boxed) {
        mesh.AddQuad(r.min(), r.max(), vertex);
        return;
    }
    // Unboxed: the text at its own size, placed by the alignment, overflowing the rectangle.
    float w = float(img->width()) / px, h = float(img->height()) / px;
    // In a rectangle 100 wide, centred text 140 wide starts at (100 - 140) * 0.5 = -20 from the
    // left edge, so it sticks out 20 on each side.
    float x = r.xMin() + (r.width - w) * AlignmentOnAxis(alignment, 0);
    float y = r.yMax() - h - (r.height - h) * AlignmentOnAxis(alignment, 1);
    mesh.AddQuad({x, y}, {x + w, y + h}, vertex);
}

std::shared_ptr<const engine::Image> Text::Draw(TextStyle s, float px, int boxW, int boxH, bool boxed, int& size) {
    size = fontSize;
    if (resizeTextForBestFit && boxW > 0 && boxH > 0) {
        TextStyle fit = s;
        fit.size = std::clamp(Mathf::RoundToInt(resizeTextMaxSize * px), 1, kMaxPixelSize);
        int pixels = TextRasterizer::FitSize(text, fit, boxW, boxH);
        // The minimum wins over fitting: at px 2, a minimum of 10 raises a fit of 14 pixels to 20,
        // reported back as size 10.
        pixels = std::max(pixels, Mathf::RoundToInt(resizeTextMinSize * px));
        s.size = std::clamp(pixels, 1, kMaxPixelSize);
        size = Mathf::RoundToInt(float(s.size) / px);
    } else {
        s.size = std::clamp(Mathf::RoundToInt(float(fontSize) * px), 1, kMaxPixelSize);
    }
    return boxed ? TextRasterizer::Render(text, s, {boxW, boxH}) : TextRasterizer::Render(text, s);
}

}  // namespace engine::ui
