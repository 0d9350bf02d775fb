// The craft room's drawing wall, three copies: which copy leads, silhouettes, strokes and paint kept equal.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PropsTestUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Game.h"
#include "src/props/FreeDrawWallManager.h"
#include "src/props/FreeDrawWallPaintSelector.h"

using namespace nookery;
using propstest::Versions;
using propstest::Visit;

namespace {

// Checks that the copies of the drawing wall act as one wall led by a primary copy. The first test
// builds bare walls without a room and destroys them in different orders to see which one takes
// over the lead. The others load the craft room and compare silhouettes, stroke counts, swatch
// sizes and paint across the copies after scrolling, drawing or tapping. Walls are looked up again
// after a scroll, since scrolling destroys copies and makes new ones.
engine::Sprite* SilhouetteOf(FreeDrawWallManager* wall, int i) { return wall->SilhouetteOf(i); }

// Relies on the silhouette being the first child of its canvas, so a child placed before it in the
// scene would be measured instead.
engine::Transform* SilhouetteTransform(FreeDrawWallManager* wall, int i) {
    return wall->drawables[i]->transform()->children().front();
}

}  // namespace

// Walls made and destroyed in a bare world, in the order a scrolling room makes copies.
TEST(DrawWallPrimary, HandOverSkipsTheDyingAndTheNewestWhileAnOlderOneLives) {
    struct Case {
        const char* name;
        int made;
        std::vector<int> destroyed;  // in this order, by creation number
        int primary;                 // creation number, -1: none
    };
    // In the fourth case walls 0, 1 and 2 are made. Destroying 0 hands the lead to 1, as in the
    // first case, and destroying 1 leaves only 2, the newest, which may lead now that no older
    // wall lives.
    const Case cases[] = {
        {"the primary goes: the next oldest leads", 3, {0}, 1},
        {"the newest goes: the primary stays", 3, {2}, 0},
        {"a middle one goes: the primary stays", 3, {1}, 0},
        {"all but the newest go: it leads", 3, {0, 1}, 2},
        {"the primary of two goes: the newest leads", 2, {0}, 1},
        {"the last one goes: none leads", 1, {0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, which ends with the loop pass. The list of copies is
        // static, so the check that walls[0] leads also shows that no wall from the case before
        // still does.
        engine::testing::Game game;
        std::vector<FreeDrawWallManager*> walls;
        for (int i = 0; i < c.made; ++i)
            walls.push_back(engine::GameObject::Create("Wall" + std::to_string(i))->AddComponent<FreeDrawWallManager>());
        EXPECT_EQ(FreeDrawWallManager::Copies().Primary(), walls[0]);
        // Destroyed at once and one after another, so the lead is handed over after each step.
        // Pointers to destroyed walls stay in the vector, so the expected primary must not be one
        // of them.
        for (int d : c.destroyed) engine::DestroyImmediate(walls[d]->gameObject());
        // A negative number stands for no primary at all, which is what must remain once the last
        // wall is gone.
        FreeDrawWallManager* expected = c.primary < 0 ? nullptr : walls[c.primary];
        EXPECT_EQ(FreeDrawWallManager::Copies().Primary(), expected);
        if (expected) {
            EXPECT_TRUE(expected->IsPrimaryManager());
        }
    }
}

TEST(DrawWall, EveryCopyShowsTheSameDifferentSilhouettesAsTheRoomScrolls) {
    Visit house("Craftroom");
    // Fetches the walls and the primary on each call, because pointers kept from before a scroll
    // may belong to destroyed copies. A failed ASSERT leaves only this lambda, not the whole test.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        auto walls = Versions<FreeDrawWallManager>(house, "DrawWall");
        ASSERT_EQ(walls.size(), 3u);
        FreeDrawWallManager* primary = FreeDrawWallManager::Copies().Primary();
        ASSERT_NE(primary, nullptr);
        EXPECT_FALSE(primary->gameObject()->IsPendingDestroy());
        // A set drops duplicates, so a size of 3 proves that the three canvases show different
        // sprites.
        std::set<engine::Sprite*> shown;
        for (int i = 0; i < 3; ++i) shown.insert(SilhouetteOf(primary, i));
        EXPECT_EQ(shown.size(), 3u);
        for (FreeDrawWallManager* w : walls)
            for (int i = 0; i < 3; ++i) EXPECT_EQ(SilhouetteOf(w, i), SilhouetteOf(primary, i)) << i;
    };
    check("at the start");
    std::set<int> seen;
    // Beside the wall: a drag on a canvas draws instead.
    for (float pixels : {-900.f, -900.f, 900.f, 900.f, 900.f, 900.f}) {
        // The room goes 1800 pixels one way, then 3600 back, ending 1800 on the other side of the
        // start. Copies are therefore replaced at both ends, and the walls must agree after each
        // step.
        house.Scroll(pixels);
        check("after a scroll");
        for (int i : house.Indices()) seen.insert(i);
    }
    // Three copies exist at a time, so six different indices mean that at least three others were
    // made along the way.
    EXPECT_GE(seen.size(), 6u) << "copies were made and destroyed on both sides";
}

TEST(DrawWall, SilhouettesFitTheirLongerSideAndKeepTheHitAreaWhateverTheyAre) {
    Visit house("Craftroom");
    auto walls = Versions<FreeDrawWallManager>(house, "DrawWall");
    ASSERT_EQ(walls.size(), 3u);
    FreeDrawWallManager* primary = FreeDrawWallManager::Copies().Primary();
    // A tall tree only: fewer sprites than canvases, so it repeats.
    primary->silhouettes = {engine::Sprite::Find("Craftroom_DrawWall_Tree")};
    // Only the primary's sprite list was changed, yet every wall must show the tree. The others
    // therefore depend on the primary's choice, and it has to be set before them.
    primary->SetSilhouettes();
    for (FreeDrawWallManager* w : walls)
        if (w != primary) w->SetSilhouettes();
    for (FreeDrawWallManager* w : walls)
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            engine::Sprite* tree = SilhouetteOf(w, i);
            ASSERT_EQ(tree->name(), "Craftroom_DrawWall_Tree");
            // Makes sure that the height is the longer side, since the size check below measures
            // the height.
            ASSERT_GT(tree->height(), tree->width());
            engine::Transform* t = SilhouetteTransform(w, i);
            // The scene's cat is 128 px at scale 0.9: the tree's height takes its place.
            EXPECT_NEAR(tree->height() / tree->pixelsPerUnit() * t->localScale().y, 1.28f * 0.9f, 1e-3f);
            // The hit area must stay 1.28 * 0.9 * 1.15, about 1.325 units wide, whatever the
            // scale. A sprite 2.56 units tall would be scaled to 0.45, so its box would need a
            // width of about 2.94 before scaling.
            auto* box = t->gameObject()->GetComponent<engine::BoxCollider>();
            EXPECT_NEAR(box->size().x * t->localScale().x, 1.28f * 0.9f * 1.15f, 1e-3f);
        }
}

TEST(DrawWall, AStrokeUndoAndClearOnOneCanvasShowOnThatCanvasInEveryCopyWithoutScrolling) {
    Visit house("Craftroom");
    int mid = house.MiddleIndex();
    auto* wall = house.InCopy(mid, "DrawWall")->GetComponent<FreeDrawWallManager>();
    // Both strokes are centred on the silhouette of canvas 1, so canvases 0 and 2 must stay empty.
    engine::Vector3 at = SilhouetteTransform(wall, 1)->position();
    float roomX = house.Room()->transform()->position().x;
    std::vector<float> copyX;
    // Positions are noted before the drag, to show afterwards that the finger drew and did not
    // scroll the room as well.
    for (auto& c : house.Room()->ActiveInstances()) copyX.push_back(c.instance->transform()->position().x);

    house.input.Drag(Visit::ScreenOf(at + engine::Vector3{-0.3f, -0.2f, 0}),
                     Visit::ScreenOf(at + engine::Vector3{0.3f, 0.2f, 0}), 20);
    house.game.StepFrames(5);
    auto trails = [&](int canvas) {
        std::vector<int> out;
        for (FreeDrawWallManager* w : Versions<FreeDrawWallManager>(house, "DrawWall"))
            out.push_back(w->drawables[canvas]->NumTrails());
        return out;
    };
    EXPECT_EQ(trails(1), std::vector<int>({1, 1, 1})) << "one stroke everywhere, no echo";
    EXPECT_EQ(trails(0), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(trails(2), std::vector<int>({0, 0, 0}));
    EXPECT_FLOAT_EQ(house.Room()->transform()->position().x, roomX);
    // Walks the saved positions alongside the copies. The bound keeps the index inside the vector
    // if there are more copies now than before.
    size_t k = 0;
    for (auto& c : house.Room()->ActiveInstances())
        if (k < copyX.size()) {
            EXPECT_FLOAT_EQ(c.instance->transform()->position().x, copyX[k++]) << "the room kept still";
        }

    // A second stroke, then undo and clear from another copy's canvas.
    house.input.Drag(Visit::ScreenOf(at + engine::Vector3{-0.3f, 0.2f, 0}),
                     Visit::ScreenOf(at + engine::Vector3{0.3f, -0.2f, 0}), 20);
    house.game.StepFrames(5);
    EXPECT_EQ(trails(1), std::vector<int>({2, 2, 2}));
    auto walls = Versions<FreeDrawWallManager>(house, "DrawWall");
    // Picks a wall other than the one drawn on: the last when the first is the drawn one,
    // otherwise the first. Undo and clear then have to travel back to the wall where the strokes
    // were made.
    FreeDrawWallManager* other = walls.front() == wall ? walls.back() : walls.front();
    // The count on canvas 1 goes from 2 to 1 here and to 0 with the clear, and each change must
    // reach every copy exactly once.
    other->drawables[1]->DeleteLastTrail(true, true);
    EXPECT_EQ(trails(1), std::vector<int>({1, 1, 1}));
    other->drawables[1]->ClearAllTrails(true, true);
    EXPECT_EQ(trails(1), std::vector<int>({0, 0, 0}));
}

TEST(DrawWall, ASwatchTapRepaintsEveryCanvasAndEnlargesThatSwatchInEveryCopy) {
    Visit house("Craftroom");
    int mid = house.MiddleIndex();
    // Returns the swatch's horizontal scale in each copy; 1.2 marks the chosen swatch and 1 the
    // others.
    auto scales = [&](const std::string& swatch) {
        std::vector<float> out;
        for (engine::GameObject* g : house.FirstInCopies(swatch)) out.push_back(g->transform()->localScale().x);
        return out;
    };
    EXPECT_EQ(scales("SwatchRed"), std::vector<float>({1.2f, 1.2f, 1.2f})) << "the canvases start red";
    house.input.Tap(Visit::ScreenOf(house.InCopy(mid, "SwatchBlue")->transform()->position()));
    house.game.StepFrames(3);
    EXPECT_EQ(scales("SwatchBlue"), std::vector<float>({1.2f, 1.2f, 1.2f}));
    EXPECT_EQ(scales("SwatchRed"), std::vector<float>({1.f, 1.f, 1.f}));
    // The material is taken from the middle copy's swatch and compared by pointer, so every canvas
    // in every copy must use that very object and not a look-alike.
    auto* blue = house.InCopy(mid, "SwatchBlue")->GetComponent<FreeDrawWallPaintSelector>()->material.get();
    for (FreeDrawWallManager* w : Versions<FreeDrawWallManager>(house, "DrawWall"))
        for (auto& d : w->drawables) EXPECT_EQ(d->trailRendererMaterial.get(), blue);
}
