/*
 * Turns UTF-8 text and a style into an image in three cached stages. LayoutBuilder splits the text
 * into clusters, picks a font face for each and wraps them into lines of pieces; GetPiece has
 * SDL_ttf draw a piece; Draw blends the tinted pieces into the final picture. Measuring and size
 * fitting stop after the first stage, so they draw nothing. All stages share one static set of
 * caches, which empties itself when the font library's generation changes. Colour and alignment
 * play no part in a layout, so changing them reuses layouts and drawn pieces.
 */
#include "engine/art/TextRasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/art/FontLibrary.h"
#include "engine/art/ImageOps.h"
#include "engine/art/LruCache.h"
#include "engine/art/SdlSurface.h"
#include "engine/art/Utf8.h"

namespace engine {
namespace {
constexpr int kMaxSize = 1000;
// FitSize never goes below this size and returns it even when the text still does not fit.
constexpr int kMinFitSize = 6;

struct Item {  // one character cluster
    std::string text;
    int face = -1;
    bool space = false, emoji = false, breakable = false;  // breakable: a line may break on either side
};

struct Piece {  // a run drawn with one font call
    int face = -1;
    bool emoji = false;
    std::string text;
    // Measured from the left edge of the line, with emoji already scaled to the text.
    int x = 0, width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    // Ascent and descent are both positive distances from the baseline. The box is the line's
    // height before line spacing, and top is its offset from the top of the layout.
    int width = 0, ascent = 0, descent = 0, box = 0, top = 0;
};

struct Layout {
    std::vector<Line> lines;
    // The line height comes from the primary font alone, so it is known even for empty text.
    int width = 0, height = 0, lineHeight = 0;
    int size = 0;
    bool brokeWord = false;  // a word wider than the wrap width was broken between characters
    // Kept with the layout so that drawing scales emoji by the same factor as measuring did.
    float emojiScale = 1;
};

struct FaceMetrics {
    int ascent = 0, descent = 0, lineSkip = 0, height = 0;
};

struct Caches {
    // Layouts and piece keys hold face numbers, so they are only used within the font generation
    // they were made in.
    uint64_t fontGeneration = 0;
    LruCache<std::string, std::shared_ptr<const Layout>> layouts{1024};            // by count
    LruCache<std::string, std::shared_ptr<const Image>> pieces{24u << 20};         // by bytes
    LruCache<std::string, std::shared_ptr<const Image>> renders{32u << 20};        // by bytes
    TextRasterizer::CacheStats stats;
};
// Every access goes through here, so a font change is noticed before a stale entry can be
// returned. The counters in stats survive the clearing.
Caches& C() {
    static Caches c;
    if (c.fontGeneration != FontLibrary::Generation()) {
        c.layouts.Clear();
        c.pieces.Clear();
        c.renders.Clear();
        c.fontGeneration = FontLibrary::Generation();
    }
    return c;
}

// A face that does not open gives all zeros, which the callers' max() calls then ignore.
FaceMetrics Metrics(int face, int size) {
    FaceMetrics m;
    if (TTF_Font* f = FontLibrary::Open(face, size)) {
        m.ascent = TTF_FontAscent(f);
        // SDL_ttf reports the descent as a negative number below the baseline; here -7 becomes 7,
        // so heights can be summed.
        m.descent = -TTF_FontDescent(f);
        m.lineSkip = TTF_FontLineSkip(f);
        m.height = TTF_FontHeight(f);
    }
    return m;
}

// A missing font, empty text or a failed measurement counts as zero width, so the line goes on
// without it.
int TextWidth(int face, int size, const std::string& text) {
    TTF_Font* f = FontLibrary::Open(face, size);
    int w = 0, h = 0;
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::string LanguageOf(const TextStyle& s) { return s.language.empty() ? FontLibrary::Language() : s.language; }

// Holds everything Build reads from the style: a new style field that changes the layout must be
// added here, or two styles would share one layout. Size 32, regular, wrap 200, spacing 1,
// language "en" and text "Hi" give "32r|200|1.000000|en|Hi". The text comes last, so a separator
// inside it cannot be taken for one of the key's own.
std::string LayoutKey(std::string_view text, const TextStyle& s) {
    std::string key = std::to_string(std::clamp(s.size, 1, kMaxSize)) + (s.bold ? "b" : "r") + "|" +
                      std::to_string(std::max(0, s.wrapWidth)) + "|" + std::to_string(s.lineSpacing) + "|" +
                      LanguageOf(s) + "|";
    key.append(text);
    return key;
}

// The face that draws a cluster: the colour emoji font for emoji, else the first font of the chain that
// has every character of it, else the emoji font, else the first font (which draws its missing-glyph box).
int PickFace(const std::u32string& cps, bool emoji, const std::vector<int>& chain, int emojiFace) {
    // Joiners, selectors and skin tones are skipped, so a font is not turned down for lacking a
    // glyph that is not drawn by itself.
    auto provides = [&](int face) {
        for (char32_t cp : cps)
            if (!utf8::IsFormatOrModifier(cp) && !FontLibrary::Provides(face, cp)) return false;
        return true;
    };
    // Only the first code point is checked; the rest of the sequence is left to the emoji font.
    if (emoji && emojiFace >= 0 && FontLibrary::Provides(emojiFace, cps[0])) return emojiFace;
    for (int face : chain)
        if (provides(face)) return face;
    if (emojiFace >= 0 && FontLibrary::Provides(emojiFace, cps[0])) return emojiFace;
    return chain.empty() ? emojiFace : chain[0];
}

// Made afresh for each layout: Build sets the faces, scale and metrics that Wrap and MakeLine
// read, so those two must not run before it has done so.
class LayoutBuilder {
public:
    LayoutBuilder(const TextStyle& style) : style_(style) {}

    std::shared_ptr<Layout> Build(std::string_view text) {
        auto out = std::make_shared<Layout>();
        layout_ = out.get();
        size_ = std::clamp(style_.size, 1, kMaxSize);
        out->size = size_;
        chain_ = FontLibrary::Chain(LanguageOf(style_), style_.bold);
        emojiFace_ = FontLibrary::EmojiFace();
        if (chain_.empty() && emojiFace_ < 0) return out;  // no font at all: nothing to draw
        int primary = chain_.empty() ? emojiFace_ : chain_[0];
        primaryMetrics_ = Metrics(primary, size_);
        if (emojiFace_ >= 0) {
            FaceMetrics em = Metrics(emojiFace_, size_);
            // Emoji are scaled to the height of the primary font: with a text height of 40 and an
            // emoji font height of 80 the scale is 0.5. Without a text font the wanted height
            // follows from the size alone.
            float wanted = chain_.empty() ? size_ * 1.17f : float(primaryMetrics_.height);
            emojiScale_ = em.height > 0 ? wanted / em.height : 1.0f;
            emojiMetrics_ = {Mathf::RoundToInt(em.ascent * emojiScale_), Mathf::RoundToInt(em.descent * emojiScale_),
                             Mathf::RoundToInt(em.lineSkip * emojiScale_), Mathf::RoundToInt(em.height * emojiScale_)};
            // The primary metrics were taken from the unscaled emoji font in this case, so the
            // scaled ones replace them.
            if (chain_.empty()) primaryMetrics_ = emojiMetrics_;
        }
        out->emojiScale = emojiScale_;
        // Set before the return for empty text, so measuring an empty string still reports a line
        // height, with zero lines.
        out->lineHeight = Mathf::RoundToInt(primaryMetrics_.lineSkip * std::max(0.0f, style_.lineSpacing));
        if (text.empty()) return out;  // no lines at all

        // Paragraphs split at '\n'; each is wrapped on its own.
        std::vector<Item> para;
        // Runs at every '\n' and once after the last cluster, so "a\n" gives two lines, the second
        // one empty.
        auto flush = [&] {
            Wrap(para, out->lines);
            para.clear();
        };
        for (auto& c : utf8::Clusters(text)) {
            char32_t first = c.cps[0];
            if (first == '\n') {
                flush();
                continue;
            }
            if (first == '\t') first = ' ';
            // Other control characters vanish here. That includes '\r', so "\r\n" breaks the line
            // just once.
            if (first < 0x20 || first == 0x7F) continue;
            Item it;
            // Re-encoded, so malformed bytes reach the font as U+FFFD.
            it.text = c.cps[0] == '\t' ? std::string(" ") : utf8::Encode(c.cps);
            it.space = utf8::IsSpace(first);
            it.emoji = utf8::IsEmoji(c.cps);
            it.face = PickFace(c.cps, it.emoji, chain_, emojiFace_);
            // From here on the flag means "drawn by the emoji font", which decides scaling and
            // colour. An emoji found in a text font becomes plain text, and a plain character that
            // only the emoji font has becomes an emoji.
            it.emoji = it.face == emojiFace_ && emojiFace_ >= 0;
            it.breakable = it.emoji || utf8::IsCjk(first);
            para.push_back(std::move(it));
        }
        flush();

        // Line boxes, from the top.
        int y = 0;
        for (size_t i = 0; i < out->lines.size(); ++i) {
            Line& l = out->lines[i];
            // Starting from the primary font gives a line without pieces its full height; a taller
            // fallback font can only enlarge it.
            l.ascent = primaryMetrics_.ascent;
            l.descent = primaryMetrics_.descent;
            for (auto& p : l.pieces) {
                FaceMetrics m = p.emoji ? emojiMetrics_ : Metrics(p.face, size_);
                l.ascent = std::max(l.ascent, m.ascent);
                l.descent = std::max(l.descent, m.descent);
            }
            l.box = std::max(primaryMetrics_.lineSkip, l.ascent + l.descent);
            l.top = y;
            out->width = std::max(out->width, l.width);
            bool last = i + 1 == out->lines.size();
            // Spacing moves the next line but does not stretch the last one. Two lines with a box
            // of 40 at spacing 1.5 start at 0 and 60, and the total height is 100.
            y += last ? l.box : Mathf::RoundToInt(l.box * std::max(0.0f, style_.lineSpacing));
        }
        out->height = y;
        return out;
    }

private:
    int ItemWidth(const Item& it) {
        if (it.emoji) return Mathf::RoundToInt(TextWidth(it.face, size_, it.text) * emojiScale_);
        return TextWidth(it.face, size_, it.text);
    }
    // Width of a run of items, measured in runs of one font so kerning inside them counts.
    int RunWidth(const std::vector<Item>& items, size_t a, size_t b) {
        int w = 0;
        size_t i = a;
        // Groups the items just as MakeLine does, so a width that passed the wrap test is the
        // width the finished line gets.
        while (i < b) {
            if (items[i].emoji) {
                w += ItemWidth(items[i++]);
                continue;
            }
            std::string run;
            size_t j = i;
            while (j < b && !items[j].emoji && items[j].face == items[i].face) run += items[j++].text;
            w += TextWidth(items[i].face, size_, run);
            i = j;
        }
        return w;
    }

    // Greedy line filling: words (or single CJK characters and emoji) go on the line while it fits the
    // wrap width; spaces at a break go; a word wider than a whole line breaks between characters.
    void Wrap(const std::vector<Item>& items, std::vector<Line>& lines) {
        int wrap = std::max(0, style_.wrapWidth);
        if (wrap == 0 || items.empty()) {
            size_t end = items.size();
            while (end > 0 && items[end - 1].space) --end;  // trailing spaces do not count for alignment
            // An empty paragraph also comes through here and gives a line without pieces, which
            // keeps blank lines in the text.
            lines.push_back(MakeLine(items, 0, end));
            return;
        }
        // With wrap 100, letters 20 wide and spaces 10, "abc de f" goes like this: "abc" takes 60,
        // adding " de" would make 110, so "abc" is closed and "de" starts a line, where " f" still
        // fits at 70.
        size_t start = 0, end = 0;  // the current line's items; `end` is past its last word
        bool placed = false;
        for (size_t a = 0; a < items.size();) {
            size_t b = a + 1;
            if (!items[a].space && !items[a].breakable)
                while (b < items.size() && !items[b].space && !items[b].breakable) ++b;
            // Skipped without moving `end`. A space between two words is included once the next
            // word extends the line, while spaces at a break fall outside both lines.
            if (items[a].space) {
                a = b;
                continue;
            }
            // Without the `placed` test, a first word that is too wide would push an empty line
            // ahead of itself.
            if (placed && RunWidth(items, start, b) > wrap) {
                lines.push_back(MakeLine(items, start, end));
                start = a;
                placed = false;
            }
            if (RunWidth(items, start, b) <= wrap) {
                end = b;
            } else {
                // FitSize reads this flag to turn the size down.
                layout_->brokeWord = true;
                for (size_t k = a; k < b; ++k) {
                    // The test against `start` gives each line at least one item, even one wider
                    // than the wrap width. With wrap 50 and letters 20 wide, "abcde" becomes "ab",
                    // "cd" and "e", and the next word may still join the "e".
                    if (k > start && RunWidth(items, start, k + 1) > wrap) {
                        lines.push_back(MakeLine(items, start, k));
                        start = k;
                    }
                    end = k + 1;
                }
            }
            placed = true;
            a = b;
        }
        // Nothing has been placed only when the paragraph is all spaces; it then becomes an empty
        // line.
        lines.push_back(MakeLine(items, start, placed ? end : start));
    }

    Line MakeLine(const std::vector<Item>& items, size_t a, size_t b) {
        Line l;
        int x = 0;
        size_t i = a;
        while (i < b) {
            Piece p;
            p.face = items[i].face;
            p.emoji = items[i].emoji;
            size_t j = i;
            if (p.emoji) {
                // Each emoji is a piece of its own, so it is drawn, scaled and cached singly and
                // repeated emoji share one image.
                p.text = items[j++].text;
                p.width = ItemWidth(items[i]);
            } else {
                while (j < b && !items[j].emoji && items[j].face == p.face) p.text += items[j++].text;
                p.width = TextWidth(p.face, size_, p.text);
            }
            p.x = x;
            x += p.width;
            l.pieces.push_back(std::move(p));
            i = j;
        }
        l.width = x;
        return l;
    }

    TextStyle style_;
    Layout* layout_ = nullptr;
    int size_ = 0;
    std::vector<int> chain_;
    int emojiFace_ = -1;
    float emojiScale_ = 1;
    FaceMetrics primaryMetrics_, emojiMetrics_;
};

// The result is shared, so a layout in use outlives its removal from the cache.
std::shared_ptr<const Layout> GetLayout(std::string_view text, const TextStyle& style) {
    auto& c = C();
    std::string key = LayoutKey(text, style);
    if (auto* hit = c.layouts.Get(key)) return *hit;
    FontLibrary::Trim();
    ++c.stats.layouts;
    std::shared_ptr<const Layout> layout = LayoutBuilder(style).Build(text);
    // Each layout weighs 1, because this cache is limited by count and not by bytes.
    return c.layouts.Put(key, layout, 1);
}

// A run drawn in white (text) or in its own colours (emoji), cached by font, size and text.
std::shared_ptr<const Image> GetPiece(const Piece& p, int size, float emojiScale) {
    auto& c = C();
    std::string key = std::to_string(p.face) + "|" + std::to_string(size) + "|" + p.text;
    if (auto* hit = c.pieces.Get(key)) return *hit;
    TTF_Font* f = FontLibrary::Open(p.face, size);
    // Failures are not cached, so the next drawing tries the font again.
    if (!f) return nullptr;
    // White, so that tinting a copy can give any colour and one cached image serves them all.
    SurfacePtr s(TTF_RenderUTF8_Blended(f, p.text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!s) return nullptr;
    ++c.stats.pieces;
    Image img = ImageFromSurface(s.get());
    if (p.emoji && !img.empty()) {
        // At least one pixel a side, so a strongly reduced emoji does not become an empty image.
        int w = std::max(1, Mathf::RoundToInt(img.width() * emojiScale));
        int h = std::max(1, Mathf::RoundToInt(img.height() * emojiScale));
        img = ImageOps::Resize(img, w, h);
    }
    auto ptr = std::make_shared<const Image>(std::move(img));
    return c.pieces.Put(key, ptr, ptr->byteSize() + 64);
}

// Without a box the image is as large as the layout, and lines are aligned against the widest
// line. A box counts only when both of its sides are positive.
std::shared_ptr<const Image> Draw(const Layout& layout, const TextStyle& style, Vector2Int box) {
    bool boxed = box.x > 0 && box.y > 0;
    int w = boxed ? box.x : layout.width, h = boxed ? box.y : layout.height;
    auto out = std::make_shared<Image>(std::max(0, w), std::max(0, h));
    if (out->empty()) return out;
    int y0 = 0;
    // Negative when the text is taller than the box: a height of 140 in a box of 100 starts at
    // -20, so equal parts are lost at the top and bottom.
    if (boxed && style.verticalAlign == TextVerticalAlign::Middle) y0 = (h - layout.height) / 2;
    if (boxed && style.verticalAlign == TextVerticalAlign::Bottom) y0 = h - layout.height;
    Color textColor = style.color, emojiColor{1, 1, 1, style.color.a};
    for (auto& line : layout.lines) {
        int x0 = style.align == TextAlign::Center ? (w - line.width) / 2
                 : style.align == TextAlign::Right ? w - line.width
                                                    : 0;
        // All pieces of a line share this baseline, whatever their font. With a baseline at 100, a
        // piece whose font has an ascent of 24 is drawn from y 76.
        int baseline = y0 + line.top + line.ascent;
        for (auto& p : line.pieces) {
            auto img = GetPiece(p, layout.size, layout.emojiScale);
            if (!img || img->empty()) continue;
            int ascent = 0;
            if (TTF_Font* f = FontLibrary::Open(p.face, layout.size)) ascent = TTF_FontAscent(f);
            if (p.emoji) ascent = Mathf::RoundToInt(ascent * layout.emojiScale);
            // The cached piece is shared, so the tint goes onto a copy.
            Image tinted = *img;
            ImageOps::Tint(tinted, p.emoji ? emojiColor : textColor);
            out->Blend(tinted, x0 + p.x, baseline - ascent);
        }
    }
    return out;
}
}  // namespace

TextMetrics TextRasterizer::Measure(std::string_view text, const TextStyle& style) {
    auto layout = GetLayout(text, style);
    return {layout->width, layout->height, int(layout->lines.size()), layout->lineHeight};
}

std::shared_ptr<const Image> TextRasterizer::Render(std::string_view text, const TextStyle& style, Vector2Int box) {
    auto& c = C();
    // Rounded to eight bits a channel for the key, so colours that differ by less than a step can
    // share an image: 0.5 becomes 128.
    Color32 col{uint8_t(Mathf::Clamp01(style.color.r) * 255 + 0.5f), uint8_t(Mathf::Clamp01(style.color.g) * 255 + 0.5f),
                uint8_t(Mathf::Clamp01(style.color.b) * 255 + 0.5f), uint8_t(Mathf::Clamp01(style.color.a) * 255 + 0.5f)};
    // Covers all that Draw depends on besides the layout. A style field that changes only the
    // drawing belongs here and not in LayoutKey.
    std::string key = std::to_string(col.r) + "," + std::to_string(col.g) + "," + std::to_string(col.b) + "," +
                      std::to_string(col.a) + "|" + std::to_string(int(style.align)) +
                      std::to_string(int(style.verticalAlign)) + "|" + std::to_string(box.x) + "x" +
                      std::to_string(box.y) + "|" + LayoutKey(text, style);
    if (auto* hit = c.renders.Get(key)) return *hit;
    auto layout = GetLayout(text, style);
    ++c.stats.renders;
    auto img = Draw(*layout, style, box);
    return c.renders.Put(key, img, img->byteSize() + 64);
}

// Searches by halving, on the assumption that text which fits at one size also fits at smaller
// ones. Wrapping uses the style's own wrapWidth, not `width`, so a caller who wants lines broken
// to the box must set it.
int TextRasterizer::FitSize(std::string_view text, const TextStyle& style, int width, int height) {
    // Fits: inside the box, with no word broken in the middle.
    auto fits = [&](int size) {
        TextStyle s = style;
        s.size = size;
        auto layout = GetLayout(text, s);
        return layout->width <= width && layout->height <= height && !layout->brokeWord;
    };
    // A style size below the minimum is raised to it, so the result can be larger than the size
    // asked for.
    int hi = std::clamp(style.size, kMinFitSize, kMaxSize);
    if (fits(hi)) return hi;
    int lo = kMinFitSize;
    // `hi` is known not to fit, and `lo` fits or is the untested minimum. If 20 is the largest
    // fitting size below 32, the probes are 19, 25, 22, 20 and 21, and 20 is returned.
    while (lo < hi - 1) {
        int mid = (lo + hi) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

void TextRasterizer::DrawInBox(Image& target, int x, int y, int width, int height, std::string_view text,
                               TextStyle style, bool shrinkToFit) {
    if (width <= 0 || height <= 0 || text.empty()) return;
    if (shrinkToFit) style.size = FitSize(text, style, width, height);
    // Both sides are positive here, so the image has exactly the box's size and can be blended at
    // the box's corner.
    auto img = Render(text, style, {width, height});
    target.Blend(*img, x, y);
}

TextRasterizer::CacheStats TextRasterizer::Stats() { return C().stats; }

// The counters keep their values, and images already handed out stay valid through their shared
// pointers.
void TextRasterizer::ClearCaches() {
    auto& c = C();
    c.layouts.Clear();
    c.pieces.Clear();
    c.renders.Clear();
}

}  // namespace engine
