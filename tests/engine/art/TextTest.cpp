/*
 * Checks text drawing from font choice through line layout to finished pixels, mostly by measuring
 * the drawn image instead of comparing it with stored pictures. Measure and Render must agree on
 * size, and repeated calls must be answered without new work, which the cache test reads from the
 * rasterizer's counters. The font table is shared state: a test that replaces it belongs to the
 * FontTable fixture, which loads the real one again. Tests that need an emoji font or DejaVu Sans
 * skip themselves when it is not installed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ArtTestUtil.h"
#include "engine/art/FontLibrary.h"
#include "engine/art/TextRasterizer.h"
#include "engine/art/Utf8.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {
TextStyle Style(int size = 32) {
    TextStyle s;
    s.size = size;
    s.language = "en";
    return s;
}

// Tests that swap the font table put the real one back.
class FontTable : public ::testing::Test {
protected:
    // TearDown runs even when a test fails an ASSERT or skips, so a replaced table does not reach
    // the next test.
    void TearDown() override { FontLibrary::Reload(); }
};
}  // namespace

TEST(Text, ScriptsDrawRealGlyphsAndGrowWithTheText) {
    struct Case {
        const char* text;
        const char* otherGlyph;  // a different character of the same script
    };
    for (Case c : {Case{"Hello", "W"}, Case{"Привет", "Ж"}, Case{"你好", "好"}, Case{"Γειά", "Ω"}}) {
        SCOPED_TRACE(c.text);
        auto img = TextRasterizer::Render(c.text, Style());
        ASSERT_FALSE(img->empty());
        EXPECT_GT(img->CountOpaque(128), 20);
        TextMetrics one = TextRasterizer::Measure(c.text, Style());
        TextMetrics two = TextRasterizer::Measure(std::string(c.text) + c.text, Style());
        EXPECT_EQ(img->width(), one.width);
        EXPECT_EQ(img->height(), one.height);
        // Twice the text should be about twice as wide, and 3/2 leaves some slack; the height must
        // not change at all.
        EXPECT_GT(two.width, one.width * 3 / 2);
        EXPECT_EQ(two.height, one.height);
        // A font without the script draws the same missing-glyph box for every character.
        std::string first = utf8::Encode(utf8::Decode(c.text).substr(0, 1));
        EXPECT_FALSE(arttest::SamePixels(*TextRasterizer::Render(first, Style()),
                                         *TextRasterizer::Render(c.otherGlyph, Style())));
    }
}

TEST(Text, EmojiInsideTextIsDrawnInColourByTheEmojiFont) {
    if (!FontLibrary::HasEmojiFont()) GTEST_SKIP() << "no colour emoji font installed";
    TextStyle white = Style(40);
    auto plain = TextRasterizer::Render("Hi ", white);
    auto mixed = TextRasterizer::Render("Hi \xF0\x9F\x8D\x8E", white);  // an apple
    EXPECT_EQ(arttest::CountColourful(*plain), 0);
    EXPECT_GT(arttest::CountColourful(*mixed), 200);
    int emojiWidth = TextRasterizer::Measure("Hi \xF0\x9F\x8D\x8E", white).width - plain->width();
    EXPECT_GT(emojiWidth, 30);  // about one em
    EXPECT_LT(emojiWidth, 70);
    // Emoji keep their colours whatever the text colour; only the alpha applies.
    TextStyle faint = white;
    // At alpha 0.5 the strongest pixel should be near 0.5 * 255, about 128. That sits right at
    // CountColourful's default limit of 128, so the count below asks for just 100.
    faint.color = {0, 0, 1, 0.5f};
    auto faded = TextRasterizer::Render("\xF0\x9F\x8D\x8E", faint);
    EXPECT_GT(arttest::CountColourful(*faded, 100), 200);
    uint8_t maxAlpha = 0;
    for (int y = 0; y < faded->height(); ++y)
        for (int x = 0; x < faded->width(); ++x) maxAlpha = std::max(maxAlpha, faded->GetPixel(x, y).a);
    EXPECT_NEAR(maxAlpha, 128, 3);
}

TEST(Text, WrapsAtSpacesAndBetweenCjkCharacters) {
    TextStyle s = Style(24);
    s.wrapWidth = 160;
    for (const char* text : {"The little cat sleeps on the warm sofa all day", "小猫整天睡在温暖的沙发上面"}) {
        SCOPED_TRACE(text);
        TextMetrics m = TextRasterizer::Measure(text, s);
        EXPECT_GT(m.lines, 1);
        EXPECT_LE(m.width, 160);
        // The text may be at most a tenth shorter than its lines times the line height.
        EXPECT_GE(m.height, m.lines * m.lineHeight * 9 / 10);
        auto img = TextRasterizer::Render(text, s);
        EXPECT_LE(img->width(), 160);
    }
    // Without a wrap width only '\n' breaks lines; more spacing spreads them.
    TextStyle noWrap = Style(24);
    EXPECT_EQ(TextRasterizer::Measure("one two three", noWrap).lines, 1);
    EXPECT_EQ(TextRasterizer::Measure("one\ntwo\nthree", noWrap).lines, 3);
    TextStyle wide = noWrap;
    wide.lineSpacing = 2.0f;
    EXPECT_GT(TextRasterizer::Measure("one\ntwo", wide).height, TextRasterizer::Measure("one\ntwo", noWrap).height + 20);
    // A word longer than the line still shows whole, broken between letters.
    s.wrapWidth = 60;
    TextMetrics longWord = TextRasterizer::Measure("Supercalifragilistic", s);
    EXPECT_GT(longWord.lines, 1);
    EXPECT_LE(longWord.width, 60);
}

TEST(Text, AlignsInsideABox) {
    struct Case {
        TextAlign h;
        TextVerticalAlign v;
        // With the tolerances used below, 0.1 across means 0 to 80 of the 400 pixels, and 0.25
        // down means 16 to 64 of the 160.
        float wantX, wantY;  // where the ink's centre should be, as a fraction of the box
    };
    for (Case c : {Case{TextAlign::Left, TextVerticalAlign::Top, 0.1f, 0.25f},
                   Case{TextAlign::Center, TextVerticalAlign::Middle, 0.5f, 0.5f},
                   Case{TextAlign::Right, TextVerticalAlign::Bottom, 0.9f, 0.75f}}) {
        TextStyle s = Style(30);
        s.align = c.h;
        s.verticalAlign = c.v;
        auto img = TextRasterizer::Render("Hi", s, {400, 160});
        ASSERT_EQ(img->width(), 400);
        ASSERT_EQ(img->height(), 160);
        auto ink = arttest::Ink(*img);
        ASSERT_FALSE(ink.empty());
        EXPECT_NEAR(ink.centerX() / 400, c.wantX, 0.1f);
        EXPECT_NEAR(ink.centerY() / 160, c.wantY, 0.15f);
    }
    // Lines of a centred paragraph are centred on each other.
    TextStyle s = Style(30);
    s.align = TextAlign::Center;
    auto img = TextRasterizer::Render("Wide line here\nab", s);
    auto ink = arttest::Ink(*img);
    // Drawing the image half its height upwards into a picture of half the height leaves just the
    // second line. Its centre can then be compared with the centre of all the ink, which the wider
    // first line decides.
    Image second(img->width(), img->height() / 2);
    second.Blend(*img, 0, -img->height() / 2);
    EXPECT_NEAR(arttest::Ink(second).centerX(), ink.centerX(), 3.0f);
}

TEST(Text, UnchangedTextComesFromTheCache) {
    TextStyle s = Style(28);
    s.color = {1, 0.5f, 0, 1};
    const char* text = "Cached words for the cache test";
    auto first = TextRasterizer::Render(text, s);
    // Taken after the first render and copied, so the counters below show just what the loop adds.
    auto stats = TextRasterizer::Stats();
    for (int frame = 0; frame < 10; ++frame) {
        // The same pointer, not just equal pixels, shows that no new image was handed out.
        EXPECT_EQ(TextRasterizer::Render(text, s).get(), first.get());
        TextRasterizer::Measure(text, s);
    }
    EXPECT_EQ(TextRasterizer::Stats().renders, stats.renders);
    EXPECT_EQ(TextRasterizer::Stats().layouts, stats.layouts);
    // Another colour is another image, drawn from the glyph runs already made.
    s.color = {0, 0.5f, 1, 1};
    auto blue = TextRasterizer::Render(text, s);
    EXPECT_NE(blue.get(), first.get());
    EXPECT_EQ(TextRasterizer::Stats().renders, stats.renders + 1);
    EXPECT_EQ(TextRasterizer::Stats().pieces, stats.pieces);
    // Walks to the first pixel with alpha of at least 200, passing over partly covered edges. Both
    // loop conditions test it, so the search can stop in the middle of a row.
    Color32 px = blue->GetPixel(0, 0);
    for (int y = 0; y < blue->height() && px.a < 200; ++y)
        for (int x = 0; x < blue->width() && px.a < 200; ++x) px = blue->GetPixel(x, y);
    EXPECT_GT(px.b, 200);
    EXPECT_LT(px.r, 40);
}

TEST(Text, ShrinkToFitKeepsWordsWhole) {
    TextStyle s = Style(60);
    s.wrapWidth = 120;
    // The wrap width stays at 120, so a size still too large would break the word over several
    // lines; one line shows that it stayed whole.
    int size = TextRasterizer::FitSize("Apple", s, 120, 80);
    EXPECT_LT(size, 60);
    s.size = size;
    EXPECT_EQ(TextRasterizer::Measure("Apple", s).lines, 1);
    EXPECT_LE(TextRasterizer::Measure("Apple", s).width, 120);
}

TEST(Text, OddInputNeverBreaksTheLayout) {
    TextStyle s = Style(20);
    EXPECT_EQ(TextRasterizer::Measure("", s).width, 0);
    EXPECT_EQ(TextRasterizer::Measure("", s).height, 0);
    EXPECT_GT(TextRasterizer::Measure("", s).lineHeight, 0);  // for layouts that keep room for a line
    EXPECT_TRUE(TextRasterizer::Render("", s)->empty());
    // Malformed UTF-8, control characters, a cut-off sequence.
    auto img = TextRasterizer::Render(std::string("ok\xC3\x28\x01\xF0\x9F", 7), s);
    // 0xC3 needs a continuation byte, which "(" is not, 0x01 is a control character, and 0xF0 0x9F
    // starts a four-byte sequence that is cut short. The good letters before them must still be
    // drawn.
    EXPECT_GT(img->CountOpaque(), 0);
    TextStyle silly = s;
    silly.size = -5;
    silly.wrapWidth = -100;
    silly.lineSpacing = -1;
    // Negative size, wrap width and spacing must still give a width that is not negative.
    EXPECT_GE(TextRasterizer::Measure("a b c", silly).width, 0);
}

TEST(Text, ClustersKeepEmojiSequencesAndMarksTogether) {
    struct Case {
        const char* text;
        // How many pieces the text falls into when nothing a reader sees as one sign is split. The
        // family is five code points joined into 1, the four flag letters pair up into 2, and the
        // two stray bytes of the last case count one each.
        size_t clusters;
    };
    for (Case c : {Case{"ab", 2}, Case{"e\xCC\x81", 1},                           // e + combining acute
                   Case{"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 1},  // family
                   Case{"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 2},  // two flags
                   Case{"\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD", 1},                            // wave, skin tone
                   Case{"a\nb", 3}, Case{"\xFF\xFE", 2}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::Clusters(c.text).size(), c.clusters);
    }
    EXPECT_TRUE(utf8::IsEmoji(utf8::Decode("\xF0\x9F\x8D\x8E")));
    EXPECT_TRUE(utf8::IsEmoji(utf8::Decode("\xE2\x9A\x99\xEF\xB8\x8F")));  // gear asked for as emoji
    EXPECT_FALSE(utf8::IsEmoji(utf8::Decode("\xE2\x9A\x99")));             // plain gear symbol
    EXPECT_FALSE(utf8::IsEmoji(utf8::Decode("A")));
}

TEST(Fonts, EveryGameLanguageHasAFontThatIsInstalled) {
    // The game's 19 language codes.
    const char* codes[] = {"en", "es-ES", "fr", "de", "ru", "it", "pt-BR", "nl", "pl", "zh-CN",
                           "tr", "el", "ja", "es-US", "sv", "da", "nb", "fi", "ko"};
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        FontChoice c = FontLibrary::ForLanguage(code);
        EXPECT_FALSE(FontLibrary::FindFile(c.font).empty());
        EXPECT_FALSE(FontLibrary::Chain(code, false).empty());
    }
    // Japanese, Korean and Chinese share one font name and differ in the number after it. Below, a
    // code matches whatever its case, pt-BR gets what pt gets, and an unknown code ends at DejaVu
    // Sans.
    EXPECT_EQ(FontLibrary::ForLanguage("ja"), (FontChoice{"NotoSansCJK", 0}));
    EXPECT_EQ(FontLibrary::ForLanguage("ko"), (FontChoice{"NotoSansCJK", 1}));
    EXPECT_EQ(FontLibrary::ForLanguage("zh-CN"), (FontChoice{"NotoSansCJK", 2}));
    EXPECT_EQ(FontLibrary::ForLanguage("ZH-cn"), (FontChoice{"NotoSansCJK", 2}));
    EXPECT_EQ(FontLibrary::ForLanguage("pt-BR"), FontLibrary::ForLanguage("pt"));
    EXPECT_EQ(FontLibrary::ForLanguage("xx"), (FontChoice{"DejaVuSans", 0}));
    // The same character is drawn from the language's own face: Chinese and Japanese designs differ.
    TextStyle hans = Style(40), hant = Style(40);
    // The text is the same single code point in both renders, so the language alone has to make
    // the pictures differ.
    hans.language = "zh-CN";
    hant.language = "ja";
    EXPECT_FALSE(arttest::SamePixels(*TextRasterizer::Render("\xE9\xAA\xA8", hans),  // U+9AA8
                                     *TextRasterizer::Render("\xE9\xAA\xA8", hant)));
}

TEST_F(FontTable, AMissingFontIsLoggedOnceAndTheNextFontDrawsTheText) {
    // Looked up before Configure, because that call puts a different font table in place.
    std::string real = FontLibrary::FindFile("DejaVuSans");
    if (real.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    LogCapture log;
    FontLibrary::Configure(nlohmann::json::parse(R"({
        "folders": [],
        "fonts": { "Ghost": { "regular": ["/no/such/folder/GhostSans.ttf"] },
                   "Real": { "regular": [")" + real + R"("] } },
        "languages": { "default": { "font": "Ghost" } },
        "fallback": [ { "font": "Real" } ] })"),
                           "missing-font table");
    auto a = TextRasterizer::Render("Still readable", Style());
    auto b = TextRasterizer::Render("Another line", Style());
    EXPECT_GT(a->CountOpaque(128), 50);
    EXPECT_GT(b->CountOpaque(128), 50);
    // Two texts were drawn with the missing font first in line, yet it is reported once.
    EXPECT_EQ(log.Count("\"Ghost\" is not installed"), 1);
}

TEST_F(FontTable, WithNoFontAtAllTextDrawsNothingAndLogsOnce) {
    LogCapture log;
    FontLibrary::Configure(nlohmann::json::parse(R"({
        "folders": ["/no/such/fonts"],
        "fonts": { "Ghost": { "regular": ["GhostSans.ttf"] }, "Ghoji": { "regular": ["GhostEmoji.ttf"] } },
        "languages": { "default": { "font": "Ghost" } }, "emoji": { "font": "Ghoji" } })"),
                           "no-font table");
    // Without a box there is nothing to size the image by, so it is empty; with a box it has the
    // box's size and stays clear.
    EXPECT_TRUE(TextRasterizer::Render("Nothing \xF0\x9F\x8D\x8E", Style())->empty());
    EXPECT_EQ(TextRasterizer::Measure("Nothing", Style()).width, 0);
    auto boxed = TextRasterizer::Render("Nothing", Style(), {100, 40});
    EXPECT_EQ(boxed->width(), 100);
    EXPECT_EQ(boxed->CountOpaque(), 0);
    // The three calls above found no font and share one line in the log.
    EXPECT_EQ(log.Count("no font file found"), 1);
    EXPECT_FALSE(FontLibrary::HasEmojiFont());
}
