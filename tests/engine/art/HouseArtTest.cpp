// The house's placeholder art (assets/art/rooms, house, characters, fx): every recipe draws, and the sprites
// keep the promises the scenes rely on: room sets are complete, backgrounds repeat without a seam, the
// states of a prop can be swapped in place, and every character has all its rig parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ArtTestUtil.h"
#include "engine/art/Sprite.h"
#include "engine/art/SpriteCatalogue.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {
const char* kFolders[] = {"/art/rooms/", "/art/house/", "/art/characters/", "/art/fx/"};
const char* kRooms[] = {"Kitchen", "Bathroom", "Craftroom", "FairyGarden", "MusicRoom", "Playroom", "Bedroom"};
const char* kCharacters[] = {"Tolla",  "Bunno",   "Finnet",  "DJBopple", "Scrimp",
                             "Moffin", "Snoozle", "Vroomie", "Cratey",   "Petalwing"};
// The last part of a name that says which look of a prop it is.
const std::set<std::string> kStates = {"Open",    "Closed",  "On",      "Off",   "Empty",  "Full",   "Bubbly",
                                       "Popped",  "Clean",   "Foggy",   "Blank", "Sketch", "Painted", "Still",
                                       "Ripple",  "Shaken",  "Day",     "Night", "Up",     "Down",   "Plain",
                                       "Sprinkles", "Record1", "Record2", "Record3"};

std::vector<std::string> HouseSprites() {
    std::vector<std::string> out;
    for (auto& name : SpriteCatalogue::Names()) {
        const ArtRecipe* r = SpriteCatalogue::Recipe(name);
        for (const char* folder : kFolders)
            if (r && r->file.find(folder) != std::string::npos) out.push_back(name);
    }
    return out;
}

// The recipe of a sprite that must exist; its size, pivot and pixels-per-unit are what the drawn sprite
// gets (the first test checks that every recipe draws).
const ArtRecipe& Recipe(const std::string& name) {
    static const ArtRecipe none;
    const ArtRecipe* r = SpriteCatalogue::Recipe(name);
    EXPECT_NE(r, nullptr) << "no sprite " << name;
    return r ? *r : none;
}

Vector2 Units(const ArtRecipe& r) { return {r.size.x / r.pixelsPerUnit, r.size.y / r.pixelsPerUnit}; }

bool Near(Color32 a, Color32 b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

// Rows where the two pixels meeting at the seam of two copies side by side (the right edge, then the left
// edge) are never seen next to each other anywhere else in that row: there the copies show a visible cut.
int SeamRows(const Image& img, int tol = 24) {
    int bad = 0, w = img.width();
    for (int y = 0; y < img.height(); ++y) {
        Color32 a = img.GetPixel(w - 1, y), b = img.GetPixel(0, y);
        bool seen = false;
        for (int x = 0; x + 1 < w && !seen; ++x)
            seen = Near(img.GetPixel(x, y), a, tol) && Near(img.GetPixel(x + 1, y), b, tol);
        if (!seen) ++bad;
    }
    return bad;
}
}  // namespace

TEST(HouseArt, EveryRecipeDrawsWithoutErrors) {
    LogCapture log;
    std::map<std::string, int> perFolder;
    for (auto& name : HouseSprites()) {
        SCOPED_TRACE(name);
        const ArtRecipe& r = Recipe(name);
        for (const char* folder : kFolders)
            if (r.file.find(folder) != std::string::npos) ++perFolder[folder];
        Sprite* s = Sprite::Find(name);
        ASSERT_FALSE(s->isPlaceholder());
        EXPECT_GT(s->image().CountOpaque(128), 0);
        EXPECT_EQ(s->width(), r.size.x);
        EXPECT_EQ(s->height(), r.size.y);
    }
    for (const char* folder : kFolders) EXPECT_GT(perFolder[folder], 0) << folder << " has no recipes";
    EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0);
}

TEST(HouseArt, EveryRoomHasItsSetPiecesAndTheyLineUp) {
    for (const char* room : kRooms) {
        SCOPED_TRACE(room);
        std::string r = room;
        const ArtRecipe& bg = Recipe(r + "_Background");
        Vector2 size = Units(bg);
        EXPECT_NEAR(size.x, 20, 0.5);  // wider than a 19.2-unit view, repeated side by side
        EXPECT_NEAR(size.y, 11, 0.5);
        EXPECT_GE(bg.size.x, 1000);    // sharp enough, not wasteful
        EXPECT_LE(bg.size.x, 1600);
        for (int i = 1; i <= 3; ++i) {
            const ArtRecipe& wall = Recipe(r + "_Wallpaper_" + std::to_string(i));
            EXPECT_EQ(wall.size, bg.size);
            EXPECT_EQ(wall.pixelsPerUnit, bg.pixelsPerUnit);
            EXPECT_EQ(wall.pivot, bg.pivot);
        }
        const ArtRecipe& floor = Recipe(r + "_Floor");
        EXPECT_FLOAT_EQ(Units(floor).x, size.x);
        EXPECT_EQ(floor.pivot, (Vector2{0.5f, 1.0f}));  // its position is the landing line
        for (const char* piece : {"_Bin_Open", "_Bin_Closed", "_Door_Open", "_Door_Closed"})
            EXPECT_EQ(Recipe(r + piece).pivot, (Vector2{0.5f, 0.0f})) << piece;  // stands on the floor
    }
}

TEST(HouseArt, BackgroundsRepeatWithoutASeam) {
    for (const char* room : kRooms) {
        for (const char* part : {"_Background", "_Floor", "_Wallpaper_1", "_Wallpaper_2", "_Wallpaper_3"}) {
            std::string name = std::string(room) + part;
            SCOPED_TRACE(name);
            EXPECT_EQ(SeamRows(Sprite::Find(name)->image()), 0);
        }
    }
    // The check itself sees a picture cut at its edge: a window half off the left side.
    SpriteCatalogue::AddFromText(R"({"sprites": {"T_CutWindow": {"size": [200, 60], "layers": [
        {"shape": "rect", "fill": "#FFE0A0"},
        {"shape": "rect", "offset": [-90, 0], "size": [40, 30], "fill": "#4080FF"}]}}})", "test recipes");
    EXPECT_GT(SeamRows(Sprite::Find("T_CutWindow")->image()), 20);
}

TEST(HouseArt, TheStatesOfAPropSwapInPlace) {
    // Name_State sprites of one prop share size, pixels-per-unit and pivot, so a swap never makes it jump,
    // and no prop has a single state.
    std::map<std::string, std::vector<std::string>> props;
    for (auto& name : HouseSprites()) {
        size_t cut = name.find_last_of('_');
        if (cut != std::string::npos && kStates.count(name.substr(cut + 1)))
            props[name.substr(0, cut)].push_back(name);
    }
    for (auto& [prop, looks] : props) {
        SCOPED_TRACE(prop);
        EXPECT_GE(looks.size(), 2u);
        const ArtRecipe& first = Recipe(looks[0]);
        for (auto& look : looks) {
            const ArtRecipe& r = Recipe(look);
            EXPECT_EQ(r.size, first.size) << look;
            EXPECT_EQ(r.pixelsPerUnit, first.pixelsPerUnit) << look;
            EXPECT_EQ(r.pivot, first.pivot) << look;
        }
    }
    for (const char* must : {"Kitchen_Fridge", "Kitchen_Cupboard", "Kitchen_Oven", "Bedroom_Wardrobe",
                             "Bedroom_Lamp", "Bedroom_Curtains", "MusicRoom_Radio", "Playroom_ToyBox",
                             "FairyGarden_FairyLights", "Xmas_Lights"})
        EXPECT_TRUE(props.count(must)) << must;
    // The record player shows "off" and three records.
    EXPECT_EQ(props["MusicRoom_RecordPlayer"].size(), 4u);
}

TEST(HouseArt, EveryCharacterHasItsRigPartsAndStandsAboutThreeUnitsTall) {
    constexpr float kNeckHeight = 1.36f;  // units above the feet, where the head's pivot goes
    for (const char* who : kCharacters) {
        SCOPED_TRACE(who);
        std::string c = who;
        Sprite* body = Sprite::Find(c + "_Body");
        Sprite* head = Sprite::Find(c + "_Head");
        EXPECT_EQ(body->pivot(), (Vector2{0.5f, 0.0f}));
        for (int i = 1; i <= 3; ++i) {
            Sprite* outfit = Sprite::Find(c + "_Body_Outfit" + std::to_string(i));
            EXPECT_EQ(outfit->width(), body->width());
            EXPECT_EQ(outfit->pivot(), body->pivot());
            EXPECT_FALSE(arttest::SamePixels(outfit->image(), body->image()));
        }
        Sprite* eat = Sprite::Find(c + "_HeadEat");
        EXPECT_EQ(eat->width(), head->width());
        EXPECT_EQ(eat->pivot(), head->pivot());
        EXPECT_FALSE(arttest::SamePixels(eat->image(), head->image()));
        Sprite* left = Sprite::Find(c + "_ArmLeft");
        Sprite* right = Sprite::Find(c + "_ArmRight");
        EXPECT_FALSE(left->isPlaceholder() || right->isPlaceholder());
        EXPECT_EQ(left->pivot(), right->pivot());
        // The top of the drawn head (ears included) over the feet.
        auto ink = arttest::Ink(head->image(), 64);
        float top = kNeckHeight + (head->height() - ink.minY - head->pivot().y * head->height()) /
                                      head->pixelsPerUnit();
        EXPECT_GE(top, 2.5f);
        EXPECT_LE(top, 3.5f);
    }
}
