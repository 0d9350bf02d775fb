#pragma once
// Text drawn in the rectangle with the art module's rasteriser: UTF-8 in any of the game's languages, with
// emoji, wrapped at the rectangle's width (or overflowing it), aligned, optionally shrunk to fit (best fit
// between the minimum and maximum sizes). Sizes are canvas units, drawn at the canvas's pixel scale so text
// stays sharp. The font is the named one from the font table, or the current language's when `font` is
// empty. Markup is not interpreted: the text shows as written.
//
// It is a localised-text target: a Localize component on the same object sets the text to its term in
// the current language (and the language's font) and again whenever the language changes.
//
//   { "type": "Text", "text": "Hello", "fontSize": 48, "alignment": "MiddleCenter", "color": "#3A2A1A" },
//   { "type": "Localize", "term": "Settings/Title" }
#include <memory>
#include <string>

#include "engine/art/Image.h"
#include "engine/art/TextRasterizer.h"
#include "engine/base/Enum.h"
#include "engine/i18n/LocalizedTextTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold };
ENGINE_ENUM(FontStyle, Normal, Bold)
enum class HorizontalWrapMode { Wrap, Overflow };
ENGINE_ENUM(HorizontalWrapMode, Wrap, Overflow)
enum class VerticalWrapMode { Truncate, Overflow };
ENGINE_ENUM(VerticalWrapMode, Truncate, Overflow)

class Text : public Graphic, public ILayoutElement, public LocalizedTextTarget {
    ENGINE_OBJECT(Text, Graphic)
public:
    std::string text;
    std::string font;  // a font of the font table; empty: the current language's
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1;
    bool supportRichText = false;
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("font", font);
        v("fontSize", fontSize);
        v("fontStyle", fontStyle);
        v("alignment", alignment);
        v("horizontalOverflow", horizontalOverflow);
        v("verticalOverflow", verticalOverflow);
        v("resizeTextForBestFit", resizeTextForBestFit);
        v("resizeTextMinSize", resizeTextMinSize);
        v("resizeTextMaxSize", resizeTextMaxSize);
        v("lineSpacing", lineSpacing);
        v("supportRichText", supportRichText);
    }

    void SetText(const std::string& t) { text = t; }
    // The font size drawn in the last frame (differs from fontSize with best fit), in canvas units.
    int cachedFontSize() const { return drawnSize_; }

    // LocalizedTextTarget: shows the term's text; the font follows the language from then on.
    void SetLocalizedText(const std::string& localized, const std::string& fontName) override;

    void BuildMesh(const UIMeshContext& ctx, UIMesh& mesh) override;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }

    // The language whose font the text is drawn with ("" for the current one).
    std::string FontLanguage() const;

private:
    std::shared_ptr<const engine::Image> Draw(TextStyle style, float pixelsPerUnit, int boxW, int boxH, bool boxed,
                                              int& size);
    bool followLanguage_ = false;
    int drawnSize_ = 0;
    // The last picture drawn and what it was drawn from, so unchanged text costs no lookup.
    struct Drawn {
        std::string text;
        TextStyle style;
        Vector2Int box;
        bool boxed = false;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        uint64_t fonts = 0;
        float pixelsPerUnit = 0;
        int size = 0;  // canvas units
        std::shared_ptr<const engine::Image> image;
    } drawn_;
    float preferredWidth_ = 0, preferredHeight_ = 0;
};

}  // namespace engine::ui
