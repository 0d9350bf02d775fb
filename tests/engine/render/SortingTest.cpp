/*
 * Renders small scenes and checks which sprite ends up on top, both by the recorded draw order and
 * by reading pixels back. Place puts a coloured sprite in the world, Frame renders one image, and
 * the render service keeps the draw order of that last frame. A changed setting therefore shows up
 * after another Frame call. Pixel positions follow from the scale: ten pixels a unit, with the
 * world origin at pixel (80, 45).
 */
#include "RenderTestUtil.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"

using namespace rendertest;

namespace {
class Sorting : public RenderTest {};
}  // namespace

// The numbers work against the expected result on purpose: BackLayer has order 99 and is nearest
// but draws first, while FrontLayerFar has order -50 and is farthest but draws last. The layer
// alone decides those two; within Default, order 0 goes before 10.
TEST_F(Sorting, LayerBeatsOrderBeatsDepthThenCreation) {
    OrthoCamera();
    // All at the same spot: the one drawn last shows.
    Place("Near", SolidSprite("Near", kRed), {0, 0, -5}, "Default", 0);
    Place("HighOrder", SolidSprite("HighOrder", kGreen), {0, 0, 0}, "Default", 10);
    Place("FrontLayerFar", SolidSprite("FrontLayerFar", kBlue), {0, 0, 5}, "Foreground", -50);
    Place("BackLayer", SolidSprite("BackLayer", kYellow), {0, 0, -9}, "Background", 99);
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kBlue)) << Str(At(img, 80, 45));
    EXPECT_EQ(RenderService::Get().lastFrame().DrawOrder(),
              (std::vector<std::string>{"BackLayer", "Near", "HighOrder", "FrontLayerFar"}));

    // Same layer and order: the farther one first; same depth too: creation order.
    for (auto* n : {"Near", "HighOrder", "FrontLayerFar", "BackLayer"}) DestroyImmediate(GameObject::Find(n));
    // Farther is created last yet draws first, because z 2 lies behind z 0. The sprites sit at x
    // 3, which is pixel 80 + 3 * 10 = 110.
    Place("First", SolidSprite("First", kRed), {3, 0, 0});
    Place("Second", SolidSprite("Second", kGreen), {3, 0, 0});
    Place("Farther", SolidSprite("Farther", kBlue), {3, 0, 2});
    img = Frame();
    EXPECT_EQ(RenderService::Get().lastFrame().DrawOrder(), (std::vector<std::string>{"Farther", "First", "Second"}));
    EXPECT_TRUE(Near(At(img, 110, 45), kGreen)) << Str(At(img, 110, 45));
}

// An id and a value differ: the value is the place in the project's layer list, so Default has id
// 0 but value 1. Sorting goes by the value.
TEST_F(Sorting, LayerNamesIdsAndValuesComeFromTheProjectList) {
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Background"), 0);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Default"), 1);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Foreground"), 2);
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
    int fg = SortingLayer::NameToID("Foreground");
    EXPECT_NE(fg, 0);
    EXPECT_EQ(SortingLayer::IDToName(fg), "Foreground");
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(fg), 2);

    auto* r = Place("R", SolidSprite("R", kRed), {});
    r->SetSortingLayerID(fg);
    EXPECT_EQ(r->sortingLayerName(), "Foreground");
    EXPECT_EQ(r->sortingLayerValue(), 2);
    // An unknown name falls back to the default layer and is logged; an unknown id falls back too.
    LogCapture log;
    r->SetSortingLayerName("NoSuchLayer");
    EXPECT_EQ(r->sortingLayerValue(), SortingLayer::DefaultValue());
    EXPECT_TRUE(log.Contains("NoSuchLayer"));
    r->SetSortingLayerID(12345);
    EXPECT_EQ(r->sortingLayerName(), "Default");
}

TEST_F(Sorting, ASortingGroupSortsItsMembersAsOneUnit) {
    OrthoCamera();
    GameObject* group = GameObject::Create("Group");
    auto* g = group->AddComponent<SortingGroup>();
    g->sortingOrder = 5;
    // Order 50 would put this sprite above Outside6 if the group did not hold it at 5.
    auto* inner = Place("InnerHigh", SolidSprite("InnerHigh", kRed), {0, 0, 0}, "Default", 50);
    inner->transform()->SetParent(group->transform());
    auto* inner2 = Place("InnerLow", SolidSprite("InnerLow", kGreen), {0, 0, 0}, "Default", -3);
    inner2->transform()->SetParent(group->transform());
    Place("Outside6", SolidSprite("Outside6", kBlue), {0, 0, 0}, "Default", 6);
    Place("Outside4", SolidSprite("Outside4", kYellow), {0, 0, 0}, "Default", 4);
    Image img = Frame();
    // The group sits at order 5: after 4, before 6, whatever its members' own orders; inside, by their orders.
    EXPECT_EQ(RenderService::Get().lastFrame().DrawOrder(),
              (std::vector<std::string>{"Outside4", "InnerLow", "InnerHigh", "Outside6"}));
    EXPECT_TRUE(Near(At(img, 80, 45), kBlue));

    // With the group off, the members compete by their own orders again: -3, 4, 6, 50.
    g->SetEnabled(false);
    Frame();
    EXPECT_EQ(RenderService::Get().lastFrame().DrawOrder(),
              (std::vector<std::string>{"InnerLow", "Outside4", "Outside6", "InnerHigh"}));
}

TEST_F(Sorting, MasksShowSpritesOnlyInsideOrOutside) {
    OrthoCamera();
    auto* mask = GameObject::Create("Mask")->AddComponent<SpriteMask>();
    mask->sprite = SolidSprite("MaskShape", kWhite, 40, 40);  // 4x4 units around the origin
    // The sprite is 10 x 6 units, pixels 30 to 130 across, and the mask covers 60 to 100. Pixel 40
    // is thus on the sprite but off the mask.
    auto* big = Place("Inside", SolidSprite("Big", kRed, 100, 60), {0, 0, 0});
    big->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kRed));    // centre: inside the mask
    EXPECT_TRUE(Near(At(img, 40, 45), kBlack));  // 4 units left: outside
    big->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kBlack));
    EXPECT_TRUE(Near(At(img, 40, 45), kRed));
    // With a custom range the mask covers only renderers after its back and up to its front.
    big->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = 0;
    mask->frontSortingOrder = 10;
    big->sortingOrder = 5;
    img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kRed));
    EXPECT_TRUE(Near(At(img, 40, 45), kBlack));
    big->sortingOrder = 0;  // not after the back: no mask covers it, so nothing is inside one
    img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kBlack));
}
