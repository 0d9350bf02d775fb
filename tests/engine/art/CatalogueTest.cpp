/*
 * Feeds small JSON recipes to the sprite catalogue and checks the pixels, geometry and log lines
 * that come out. Most tests go through FromRecipe, which adds one recipe and looks its sprite up;
 * At then reads single pixels. The catalogue is shared by the tests, so recipes added from text
 * get T_ names of their own, and the test that walks all names skips that prefix. A test that
 * expects a message starts its LogCapture before the call that logs. The test that moves the
 * resource root puts the old one back, since others need the real assets.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

#include "ArtTestUtil.h"
#include "engine/art/EmojiGlyph.h"
#include "engine/art/FontLibrary.h"
#include "engine/art/Png.h"
#include "engine/art/Sprite.h"
#include "engine/art/SpriteCatalogue.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {
// The name and recipe are pasted in unescaped, so the recipe must be a complete JSON value. A
// refused recipe fails the count of 1, with its text in the message. The checks are EXPECT because
// ASSERT returns without a value and cannot be used in a function that returns a pointer.
Sprite* FromRecipe(const std::string& name, const std::string& recipeJson) {
    std::string doc = R"({"sprites": {")" + name + R"(": )" + recipeJson + "}}";
    EXPECT_EQ(SpriteCatalogue::AddFromText(doc, "test recipes"), 1) << recipeJson;
    Sprite* s = Sprite::Find(name);
    EXPECT_FALSE(s->isPlaceholder());
    return s;
}

Color32 At(const Sprite* s, int x, int y) { return s->image().GetPixel(x, y); }

// Shoelace sum: j trails i by one point and starts at the last, so the closing edge is counted
// too. With y up, counter-clockwise points give a positive area: the corners (0,0), (1,0), (1,1),
// (0,1) add 0 + 0 + 1 + 1, and half of that is 1. An empty list gives 0, as the loop never runs.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
}
}  // namespace

TEST(Catalogue, EmojiSpriteIsAColourPictureAtItsSize) {
    if (!FontLibrary::HasEmojiFont()) GTEST_SKIP() << "no colour emoji font installed";
    Sprite* apple = Sprite::Find("Food_Apple");  // from assets/art/
    ASSERT_FALSE(apple->isPlaceholder());
    EXPECT_EQ(apple->width(), 128);
    EXPECT_EQ(apple->height(), 128);
    EXPECT_GT(apple->image().CountOpaque(128), 128 * 128 / 3);
    EXPECT_GT(arttest::CountColourful(apple->image()), 128 * 128 / 4);
    // Sequences draw as one picture.
    Sprite* wave = FromRecipe("T_Wave", R"({"emoji": "\ud83d\udc4b\ud83c\udffd", "size": [96, 64]})");
    EXPECT_EQ(wave->width(), 96);
    auto ink = arttest::Ink(wave->image());
    EXPECT_LE(ink.maxX - ink.minX + 1, 70);  // one glyph fitted to the height, not two side by side
}

TEST(Catalogue, EmojiThatCannotBeDrawnBecomesALabelledBrightTile) {
    LogCapture log;
    // U+1FAFF is not an emoji in any font.
    Sprite* s = FromRecipe("T_NoSuchEmoji", R"({"emoji": "\ud83e\udeff", "label": "Mystery", "size": 128})");
    EXPECT_GT(s->image().CountOpaque(128), 128 * 128 / 2);
    EXPECT_GT(arttest::CountColourful(s->image()), 1000);
    EXPECT_EQ(log.Count("drawn as a tile labelled \"Mystery\""), 1);
    // The tile has its label written on it: dark pixels near the middle.
    int dark = 0;
    // Rows 40 to 87 are the middle 48 of the 128. A pixel must be nearly opaque and low in all
    // three channels to count, so a bright fill does not.
    for (int y = 40; y < 88; ++y)
        for (int x = 10; x < 118; ++x) {
            Color32 c = s->image().GetPixel(x, y);
            if (c.a > 200 && c.r < 80 && c.g < 80 && c.b < 80) ++dark;
        }
    EXPECT_GT(dark, 50);
}

TEST(Catalogue, ShapeFillsInsideAndLeavesOutsideClear) {
    Sprite* s = FromRecipe("T_Circle", R"({"shape": "circle", "size": 100, "fill": "#FF0000",
                                           "outline": {"color": "#0000FF", "width": 10}})");
    EXPECT_EQ(At(s, 50, 50), (Color32{255, 0, 0, 255}));   // centre: fill
    EXPECT_EQ(At(s, 50, 4), (Color32{0, 0, 255, 255}));    // just inside the edge: outline
    EXPECT_EQ(At(s, 2, 2).a, 0);                           // corners: outside the circle
    EXPECT_EQ(At(s, 97, 97).a, 0);
    // The edge is anti-aliased: some pixels are partly covered.
    int partial = 0;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            if (At(s, x, y).a > 10 && At(s, x, y).a < 245) ++partial;
    EXPECT_GT(partial, 100);

    struct Case {
        const char* name;
        // Pasted straight after the "shape" key, so it holds the quoted kind and may go on with
        // further fields, such as a radius or points.
        const char* shape;
        // Pixels of a 100 by 50 picture, with y counted down from the top. The rect fills its
        // whole picture, so its outside point is (-1, -1), which counts on GetPixel giving a clear
        // pixel off the image. For the ellipse, with half-axes 50 and 25, (5, 5) gives about 0.79
        // + 0.61, above 1, and is outside.
        Vector2Int inside, outside;
    };
    for (Case c : {Case{"T_Rect", R"("rect")", {1, 1}, {-1, -1}},
                   Case{"T_Rounded", R"("roundedRect", "radius": 30)", {50, 2}, {1, 1}},
                   Case{"T_Ellipse", R"("ellipse")", {5, 25}, {5, 5}},
                   Case{"T_Triangle", R"("polygon", "points": [[0.5, 1], [1, 0], [0, 0]])", {50, 40}, {5, 5}}}) {
        SCOPED_TRACE(c.name);
        Sprite* t = FromRecipe(c.name, std::string(R"({"size": [100, 50], "fill": "#00FF00", "shape": )") +
                                           c.shape + "}");
        EXPECT_EQ(At(t, c.inside.x, c.inside.y), (Color32{0, 255, 0, 255}));
        EXPECT_EQ(At(t, c.outside.x, c.outside.y).a, 0);
    }
}

TEST(Catalogue, GradientsRunTopToBottomOrLeftToRight) {
    Sprite* v = FromRecipe("T_Sky", R"({"shape": "rect", "size": [40, 100],
        "fill": {"gradient": ["#0000FF", "#FFFFFF"], "direction": "vertical"}})");
    // The first colour is at the top. Red goes from 0 to 255 down the picture, so row 50 is near
    // 128 and clears both margins of 80; a flat fill or a hard split would not.
    Color32 top = At(v, 20, 0), mid = At(v, 20, 50), bottom = At(v, 20, 99);
    EXPECT_LT(top.r, 10);
    EXPECT_GT(bottom.r, 245);
    EXPECT_GT(mid.r, top.r + 80);
    EXPECT_LT(mid.r, bottom.r - 80);
    EXPECT_EQ(At(v, 0, 50), At(v, 39, 50));  // no change across
    Sprite* h = FromRecipe("T_Band", R"({"shape": "rect", "size": [100, 10],
        "fill": {"gradient": ["#FF0000", "#00FF00"], "direction": "horizontal"}})");
    EXPECT_GT(At(h, 0, 5).r, 245);
    EXPECT_GT(At(h, 99, 5).g, 245);
}

TEST(Catalogue, LabelIsDrawnInsideItsShape) {
    Sprite* s = FromRecipe("T_Sign", R"({"shape": "roundedRect", "size": [200, 100], "fill": "#FFFFFF",
                                         "label": {"text": "Hello", "color": "#FF0000"}})");
    int red = 0;
    // Filled by hand because arttest::Ink goes by alpha, and the white fill is opaque too. Here
    // the ink is what is red: white fails on green and blue.
    arttest::InkBox box;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            Color32 c = At(s, x, y);
            if (c.r > 200 && c.g < 120 && c.b < 120) {
                ++red;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
        }
    EXPECT_GT(red, 200);
    EXPECT_NEAR(box.centerX(), 100, 6);
    EXPECT_NEAR(box.centerY(), 50, 8);
    // Too long to fit at its size: it shrinks into the shape rather than spilling out.
    Sprite* tight = FromRecipe("T_Tight", R"({"shape": "rect", "size": [120, 60], "fill": "#FFFFFF",
        "label": {"text": "Wonderful", "color": "#000000", "size": 80}})");
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if (At(tight, x, y).r < 100) ++dark;
    EXPECT_GT(dark, 50);
    for (int y = 0; y < 60; ++y) EXPECT_GT(At(tight, 0, y).r, 200) << y;  // the edge stays clear
}

TEST(Catalogue, LayersCompositeInOrderWithOffsetsSizesAndRotation) {
    // Offsets and turns start from the picture's centre. The blue square's centre moves from (50,
    // 50) to pixel (70, 30), so it covers columns 50 to 90 and rows 10 to 50. The green bar, 80 by
    // 10, covers columns 45 to 55 and rows 10 to 90 once turned.
    Sprite* s = FromRecipe("T_Layers", R"({"size": 100, "layers": [
        {"shape": "rect", "fill": "#FF0000"},
        {"shape": "rect", "size": [40, 40], "offset": [20, 20], "fill": "#0000FF"},
        {"shape": "rect", "size": [80, 10], "rotation": 90, "fill": "#00FF00"}]})");
    EXPECT_EQ(At(s, 10, 90), (Color32{255, 0, 0, 255}));  // the first layer, where nothing covers it
    EXPECT_EQ(At(s, 80, 20), (Color32{0, 0, 255, 255}));  // offset up and right (y up)
    EXPECT_EQ(At(s, 20, 80), (Color32{255, 0, 0, 255}));
    // The green bar, turned upright, lies over both and covers the centre column, not the centre row.
    EXPECT_EQ(At(s, 50, 15), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(s, 50, 50), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(s, 15, 50), (Color32{255, 0, 0, 255}));
    // Positive angles turn counter-clockwise on screen: a bar at 45 degrees rises to the right.
    Sprite* tilted = FromRecipe("T_Tilted", R"({"size": 100, "layers": [
        {"shape": "rect", "size": [100, 10], "rotation": 45, "fill": "#000000"}]})");
    // Both points are about 35 pixels from the centre along the bar, within its half-length of 50.
    // The two clear ones lie on the other diagonal, which a turn the wrong way would cover.
    EXPECT_GT(At(tilted, 75, 25).a, 200);  // upper right (image rows run down)
    EXPECT_GT(At(tilted, 25, 75).a, 200);
    EXPECT_EQ(At(tilted, 25, 25).a, 0);
    EXPECT_EQ(At(tilted, 75, 75).a, 0);
}

TEST(Catalogue, SizesPivotBorderAndPhysicsShapeAreRead) {
    Sprite* box = FromRecipe("T_Panel", R"({"shape": "rect", "size": [100, 50], "pixelsPerUnit": 50,
        "pivot": [0, 0], "border": [10, 12, 14, 16], "fill": "#FFFFFF"})");
    EXPECT_EQ(box->border(), (Vector4{10, 12, 14, 16}));
    EXPECT_FLOAT_EQ(box->pixelsPerUnit(), 50);
    EXPECT_EQ(box->pivot(), (Vector2{0, 0}));
    EXPECT_NEAR(box->bounds().size().x, 2.0f, 1e-5);
    ASSERT_EQ(box->physicsShape().size(), 1u);  // the default: a box around the picture
    EXPECT_EQ(box->physicsShape()[0].size(), 4u);

    Sprite* tri = FromRecipe("T_Ramp", R"({"shape": "rect", "size": 100, "fill": "#FFFFFF",
        "physicsShape": [[0, 0], [1, 0], [0.5, 1]]})");
    ASSERT_EQ(tri->physicsShape().size(), 1u);
    auto& p = tri->physicsShape()[0];
    ASSERT_EQ(p.size(), 3u);
    // Recipe points are fractions of the picture from its bottom left, while the sprite holds
    // units measured from the pivot. With no pivot or scale given, (0, 0) becomes (-0.5, -0.5) and
    // (0.5, 1) becomes (0, 0.5): the pivot is in the middle and 100 pixels make one unit.
    EXPECT_NEAR(p[0].x, -0.5f, 1e-5);
    EXPECT_NEAR(p[0].y, -0.5f, 1e-5);
    EXPECT_NEAR(p[2].x, 0.0f, 1e-5);
    EXPECT_NEAR(p[2].y, 0.5f, 1e-5);

    Sprite* ball = FromRecipe("T_Ball", R"({"shape": "circle", "size": 100, "fill": "#FFFFFF",
                                            "physicsShape": "auto"})");
    ASSERT_EQ(ball->physicsShape().size(), 1u);
    auto& hull = ball->physicsShape()[0];
    EXPECT_GE(hull.size(), 6u);
    EXPECT_LE(hull.size(), 8u);  // what one physics polygon can hold
    // A regular hexagon inside a circle of radius 0.5 has an area of about 0.65 and an octagon
    // about 0.71, so both pass the lower bound, while a clockwise outline gives a negative area
    // and fails.
    EXPECT_GT(SignedArea(hull), 0.6f);  // counter-clockwise, and most of the circle's 0.785
    EXPECT_LT(SignedArea(hull), 0.8f);
    for (Vector2 v : hull) EXPECT_LT(v.magnitude(), 0.52f);
}

TEST(Catalogue, AnUnknownNameGivesThePlaceholderAndOneLogLine) {
    LogCapture log;
    Sprite* a = Sprite::Find("T_NobodyMadeThis");
    Sprite* b = Sprite::Find("T_NobodyMadeThis");
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_EQ(a->image().GetPixel(2, 40), (Color32{255, 0, 255, 255}));
    EXPECT_EQ(log.Count("T_NobodyMadeThis"), 1);
}

// One bad entry must not cost its neighbours: of ten entries, the one good sprite is added and
// counted. A single bad layer or point list refuses the whole sprite.
TEST(Catalogue, MalformedEntriesAreLoggedAndSkipped) {
    LogCapture log;
    int added = SpriteCatalogue::AddFromText(R"({"sprites": {
        "T_Good": {"shape": "rect", "size": 10, "fill": "#FFFFFF"},
        "T_NoKind": {"size": 10},
        "T_BadShape": {"shape": "hexagon"},
        "T_BadColour": {"shape": "rect", "fill": "red"},
        "T_BadSize": {"shape": "rect", "size": -4},
        "T_TwoKinds": {"shape": "rect", "emoji": "x"},
        "T_BadLayer": {"layers": [{"shape": "rect"}, {"shape": "circle", "size": "big"}]},
        "T_BadPoints": {"shape": "polygon", "points": [[0, 0], [1, 1]]},
        "T_BadPhysics": {"shape": "rect", "physicsShape": "wobbly"},
        "T_NotAnObject": 7
    }})",
                                             "broken.json");
    EXPECT_EQ(added, 1);
    for (const char* name : {"T_NoKind", "T_BadShape", "T_BadColour", "T_BadSize", "T_TwoKinds", "T_BadLayer",
                             "T_BadPoints", "T_BadPhysics", "T_NotAnObject"}) {
        SCOPED_TRACE(name);
        std::string tag = std::string("broken.json: sprite \"") + name + "\"";
        // Counted on both sides of the lookup: the error is logged when the text is added, and
        // asking for the refused name later gives the placeholder with neither a repeat nor an
        // "Unknown sprite" line.
        EXPECT_EQ(log.Count(tag), 1);
        EXPECT_TRUE(Sprite::Find(name)->isPlaceholder());
        EXPECT_EQ(log.Count(tag), 1);
        EXPECT_EQ(log.Count(std::string("Unknown sprite \"") + name), 0);
    }
    EXPECT_FALSE(Sprite::Find("T_Good")->isPlaceholder());
    // A misspelt field is reported but the sprite is still made.
    log.Clear();
    SpriteCatalogue::AddFromText(R"({"sprites": {"T_Typo": {"shape": "rect", "colour": "#FF0000"}}})", "typo.json");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "typo.json: sprite \"T_Typo\": unknown field \"colour\""));
    EXPECT_FALSE(Sprite::Find("T_Typo")->isPlaceholder());
    EXPECT_EQ(SpriteCatalogue::AddFromText("[1, 2", "garbled.json"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "garbled.json"));
}

TEST(Catalogue, RecipeFilesAreReadFromTheArtFolder) {
    arttest::TempDir dir("assets");
    std::filesystem::create_directories(dir / "art/photos");
    Image checker(4, 2);
    // Opposite corners get different colours, so a flipped or mirrored picture cannot match.
    checker.SetPixel(0, 0, {255, 0, 0, 255});
    checker.SetPixel(3, 1, {0, 0, 255, 255});
    ASSERT_TRUE(Png::Save(checker, dir / "art/photos/checker.png"));
    std::ofstream(dir / "art/a_good.json") << R"({"sprites": {
        "F_Picture": {"file": "photos/checker.png"},
        "F_PictureBig": {"file": "photos/checker.png", "size": [8, 4]},
        "F_MissingPicture": {"file": "photos/nothing.png"},
        "F_Escape": {"file": "../../etc/passwd"},
        "F_Clash": {"shape": "rect", "fill": "#FFFFFF"},
        "F_BadShape": {"shape": "hexagon"}}})";
    // The names sort from a to d, and the clash check counts on a_good.json being read before
    // c_clash.json.
    std::ofstream(dir / "art/b_broken.json") << R"({"sprites": {"F_Lost": )";
    std::ofstream(dir / "art/c_clash.json") << R"({"sprites": {"F_Clash": {"shape": "circle"}}})";
    std::ofstream(dir / "art/d_wrong.json") << R"({"sprite": {}})";

    std::string oldRoot = Resources::Root();
    LogCapture log;
    // From here until the old root is back, answers are just collected in locals. Has and Recipe
    // answer for the current root, so they must be asked now, and the checks wait because an
    // ASSERT that failed in between would return with the temporary root still set. The file name
    // is copied as a string, so no recipe pointer is used after the root changes.
    Resources::SetRoot(dir.str());
    Sprite* pic = Sprite::Find("F_Picture");
    Sprite* big = Sprite::Find("F_PictureBig");
    Sprite* missing = Sprite::Find("F_MissingPicture");
    Sprite* escape = Sprite::Find("F_Escape");
    bool hasClash = SpriteCatalogue::Has("F_Clash"), hasLost = SpriteCatalogue::Has("F_Lost");
    std::string clashFile = hasClash ? SpriteCatalogue::Recipe("F_Clash")->file : "";
    // A malformed entry of a file is logged once, whenever it is first asked for.
    bool badShown = Sprite::Find("F_BadShape")->isPlaceholder();
    bool hasBad = SpriteCatalogue::Has("F_BadShape");
    Sprite::Find("F_BadShape");
    Resources::SetRoot(oldRoot);
    EXPECT_TRUE(badShown);
    EXPECT_FALSE(hasBad);
    EXPECT_EQ(log.Count("a_good.json: sprite \"F_BadShape\""), 1);

    EXPECT_TRUE(arttest::SamePixels(pic->image(), checker));
    EXPECT_EQ(big->width(), 8);
    EXPECT_TRUE(missing->isPlaceholder());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite \"F_MissingPicture\""));
    EXPECT_TRUE(escape->isPlaceholder());
    EXPECT_TRUE(log.Contains("leaves the assets folder"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "b_broken.json"));
    EXPECT_FALSE(hasLost);
    EXPECT_TRUE(hasClash);
    EXPECT_NE(clashFile.find("a_good.json"), std::string::npos);  // the first file keeps the name
    EXPECT_TRUE(log.Contains(LogLevel::Error, "c_clash.json: sprite \"F_Clash\" is already made by"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "d_wrong.json"));
    // Back on the real assets, the game's recipes are there again.
    EXPECT_TRUE(SpriteCatalogue::Has("Food_Apple"));
    EXPECT_FALSE(SpriteCatalogue::Has("F_Picture"));
}

TEST(Catalogue, EveryStarterSpriteDrawsCleanly) {
    LogCapture log;
    auto names = SpriteCatalogue::Names();
    for (const char* must : {"UI_ButtonGreen", "UI_ButtonRound", "UI_Panel", "Icon_Home", "Icon_Gear", "Icon_Back",
                             "Icon_Music", "Icon_Sound", "Icon_Tick", "Icon_Cross", "Icon_Star", "Icon_Camera",
                             "Icon_Lock", "Icon_Hand", "Food_Apple", "Toy_Ball", "Demo_House", "Demo_Sky"})
        EXPECT_NE(std::find(names.begin(), names.end(), must), names.end()) << must;
    for (auto& name : names) {
        if (name.rfind("T_", 0) == 0) continue;  // made by other tests
        SCOPED_TRACE(name);
        Sprite* s = Sprite::Find(name);
        EXPECT_FALSE(s->isPlaceholder());
        EXPECT_GT(s->image().CountOpaque(128), 0);
    }
    // The capture began before the names were read, so a single warning or error while the sprites
    // are looked up and drawn fails the test.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0);
    Sprite* panel = Sprite::Find("UI_Panel");
    EXPECT_GT(panel->border().x, 0);
    EXPECT_LT(panel->border().x + panel->border().z, panel->width());
}

TEST(Catalogue, TheDefaultShapeFollowsTheImageAndASetShapeWins) {
    auto half = std::make_shared<Image>(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) half->SetPixel(x, y, {255, 255, 255, 255});
    Sprite* s = Sprite::Create("T_Swapped", std::make_shared<Image>(100, 100, Color32{255, 255, 255, 255}));
    ASSERT_EQ(s->physicsShape().size(), 1u);
    // Corner 1 is on the right side of the outline. A 100-pixel picture at 100 pixels per unit
    // reaches 0.5 to the right of its middle.
    EXPECT_NEAR(s->physicsShape()[0][1].x, 0.5f, 1e-5);  // the whole picture
    s->SetImage(half);
    ASSERT_EQ(s->physicsShape().size(), 1u);
    // The opaque part ends at column 50, and (50 - 50) / 100 is 0, so the outline was worked out
    // again from the new image.
    EXPECT_NEAR(s->physicsShape()[0][1].x, 0.0f, 1e-5);  // only the left half is opaque

    Sprite* ramp = FromRecipe("T_Ramp2", R"({"shape": "rect", "size": 100, "fill": "#FFFFFF",
        "physicsShape": [[0, 0], [1, 0], [0.5, 1]]})");
    ramp->SetPhysicsShape({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    ASSERT_EQ(ramp->physicsShape().size(), 1u);
    EXPECT_EQ(ramp->physicsShape()[0].size(), 4u);
}
