// The hint hand as the child meets it: the shipped interface canvas and hint assets, the feeding game
// entered from the kitchen's badge by pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MinigameTestUtil.h"
#include "engine/app/Screen.h"
#include "engine/art/Png.h"
#include "engine/render/RenderService.h"
#include "engine/ui/RectTransform.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/minigames/kitchen/FeedBunnoBlender.h"
#include "src/minigames/kitchen/FeedBunnoFood.h"
#include "src/shell/input/InputExtension.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUHandPanel.h"
#include "src/tutorials/FTUManager.h"

using namespace nookery;
using minigametest::House;

namespace {

// With NOOKERY_SHOTS set to a folder, the screens along the way are written there to be looked at.
void Shot(const char* name) {
    // An unset variable and an empty one both mean no picture, so an ordinary run writes no file.
    const char* dir = std::getenv("NOOKERY_SHOTS");
    if (dir && *dir) engine::Png::Save(engine::RenderService::Get().RenderToImage(), std::string(dir) + "/" + name);
}

// Projects through the running minigame's own camera, so a minigame must be open. The depth is
// dropped, which leaves the pixels that Distance compares with the hand's position.
engine::Vector2 ScreenInGame(engine::Vector3 world) {
    engine::Vector3 s = Minigame::Instance()->MinigameCamera()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// A rectangle of the overlay canvas in screen pixels (origin bottom-left).
engine::Rect ScreenRect(engine::Transform* t) {
    engine::Vector3 c[4];
    // The cast is unchecked, so the transform passed in must be a RectTransform.
    static_cast<engine::ui::RectTransform*>(t)->GetWorldCorners(c);
    // Corners 0 and 2 are opposite ones, bottom-left and top-right: (100, 40) and (180, 90) give a
    // rectangle 80 by 50. This holds only while the element is not rotated.
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Each test gets its own house and walks into the feeding game in SetUp. The house is a member, so
// it is fully built before SetUp runs. The panel and blender pointers are borrowed: the first
// lives on the interface canvas, the second in the minigame's scene.
struct HintHandOnCanvas : ::testing::Test {
    House h{"Kitchen"};
    FTUHandPanel* panel = nullptr;
    FeedBunnoBlender* blender = nullptr;

    void SetUp() override {
        engine::RenderService::Get().UseSoftwareBackend();
        // The house's main scene lists no FTUManager among its managers, so one is added before
        // the game whose hint it runs is entered.
        engine::GameObject::Create("Hints")->AddComponent<FTUManager>();
        panel = PanelManager::Instance()->GetPanel<FTUHandPanel>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use panel and
        // blender without checking them again.
        ASSERT_NE(panel, nullptr) << "the interface canvas carries the hint hand";
        ASSERT_TRUE(h.Enter("Trigger_FeedBunno", "FeedBunno"));
        blender = engine::FindObjectOfType<FeedBunnoBlender>();
        ASSERT_NE(blender, nullptr);
    }
    bool Showing() const { return panel->isActiveAndEnabled(); }
    bool WaitForHand() { return h.game.StepUntil([&] { return Showing(); }, 180); }
    // On an overlay canvas a world position is already in screen pixels, so it needs no camera.
    engine::Vector2 HandOnScreen() const {
        engine::Vector3 p = panel->handParent->position();
        return {p.x, p.y};
    }
    static float Distance(engine::Vector2 a, engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

}  // namespace

// The times count from the moment the hand appears: 1.6 s is the end of the first drag, 9.1 s is
// still within the hint and 9.7 s is past it.
TEST_F(HintHandOnCanvas, TheGamesHintDragsFromAFoodToTheBlenderOverThePanelAndThenHides) {
    ASSERT_TRUE(WaitForHand()) << "the feeding game's hint starts by itself";
    EXPECT_TRUE(PanelManager::Instance()->GetPanel<MinigamePanel>()->isActiveAndEnabled())
        << "the hand shows over the minigame's panel, which stays";
    FTUAsset* asset = FTUManager::Instance()->GetAssetByID(MinigameID::FeedBunno);
    ASSERT_NE(asset, nullptr);
    const auto& starts = asset->stages[0].startPositions;
    engine::Vector3 local = panel->handParent->localPosition();
    // The asset's points are in the canvas's local units, hence localPosition here and not the
    // screen position. The match is exact, so the hand must be read before it leaves its starting
    // point.
    EXPECT_NE(std::find(starts.begin(), starts.end(), engine::Vector2(local.x, local.y)), starts.end())
        << "at one of its first stage's points: " << local.x << ", " << local.y;
    // That point is a food on the table, and the drag ends on the blender.
    float nearestFood = 1e9f;
    // The hint may start at one of several points, so the closest food counts. With no foods the
    // distance stays at 1e9 and the check fails.
    for (auto& food : blender->foodItems)
        nearestFood = std::min(nearestFood, Distance(HandOnScreen(), ScreenInGame(food->transform()->position())));
    EXPECT_LT(nearestFood, 12.0f);
    h.game.StepSeconds(1.6);
    EXPECT_LT(Distance(HandOnScreen(), ScreenInGame(blender->transform()->position())), 12.0f);
    Shot("hint-hand-1-drag.png");
    h.game.StepSeconds(7.5);
    EXPECT_TRUE(Showing()) << "three mimed drags";
    h.game.StepSeconds(0.6);
    EXPECT_FALSE(Showing());
}

TEST_F(HintHandOnCanvas, TheChildPlaysThroughTheHandAndTheBackButtonTakesItAway) {
    ASSERT_TRUE(WaitForHand());
    h.game.StepSeconds(1.0);  // the entry's unfade holds touches a moment longer than the hint's delay
    ASSERT_TRUE(Showing());
    EXPECT_FALSE(InputExtension::PointerOverUI()) << "in a minigame the hand does not hold the pointer";
    FeedBunnoFood* food = blender->foodItems[0].get();
    // Press and release land on the same spots the hand mimes over, so a hand that caught the
    // pointer would leave the blender's count at 0.
    h.input.Drag(ScreenInGame(food->transform()->position()), ScreenInGame(blender->transform()->position()), 20);
    h.game.StepFrames(2);
    EXPECT_EQ(blender->numberOfBlendedFoods, 1) << "a food dropped while the hand shows goes in";
    // If the drop had hidden the hand, the check after the back button would pass without proving
    // anything.
    ASSERT_TRUE(Showing());

    engine::Vector3 back = PanelManager::Instance()->GetPanel<MinigamePanel>()->BackButtonTransform()->position();
    // The button is on the canvas, so its position is tapped as it stands, unlike the food's,
    // which goes through the camera.
    h.input.Tap({back.x, back.y});
    h.game.StepFrames(2);
    EXPECT_FALSE(Showing()) << "the back button hides the hand";
    ASSERT_TRUE(h.StepUntilActive("Kitchen"));
    // The panel can still be read here because it is on the interface canvas. The blender belongs
    // to the scene just left and must not be used after this point.
    h.game.StepSeconds(5);
    EXPECT_FALSE(Showing()) << "its pending hide does not bring it back";
}

TEST_F(HintHandOnCanvas, TheHandIsDrawnOnTopOfTheGameAndItsButtons) {
    ASSERT_TRUE(WaitForHand());
    h.game.StepSeconds(0.5);
    // Over the back button, the panel's front-most control.
    engine::Transform* button = PanelManager::Instance()->GetPanel<MinigamePanel>()->BackButtonTransform();
    // The sequence drives the hand, so it is stopped first; left running, it could move the hand
    // off the button again.
    panel->seq.Kill();
    panel->handParent->SetPosition(button->position());
    // The game is not stepped between the two pictures, so hiding the hand is the only change and
    // the pixels that differ are its doing.
    engine::Image with = engine::RenderService::Get().RenderToImage();
    Shot("hint-hand-2-over-button.png");
    panel->gameObject()->SetActive(false);
    engine::Image without = engine::RenderService::Get().RenderToImage();

    // Counts the pixels inside r that differ between the two pictures and puts the number looked
    // at in total. Edges are cut to whole pixels: x 10.6 with width 5 covers columns 10 to 14.
    // Nothing clamps them, so r must lie on the screen.
    auto changedIn = [&](engine::Rect r, int& total) {
        int changed = 0;
        total = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                // In a picture 720 high, y 0 at the bottom of the screen is row 719.
                int row = with.height() - 1 - y;  // images run top to bottom
                ++total;
                if (!(with.GetPixel(x, row) == without.GetPixel(x, row))) ++changed;
            }
        return changed;
    };
    int handArea = 0, buttonArea = 0;
    // The hand is inactive by now, but its transform has kept its place, so the rectangle still
    // fits the first picture.
    int onHand = changedIn(ScreenRect(panel->handParent->Find("Pointer/HandImage")), handArea);
    int onButton = changedIn(ScreenRect(button), buttonArea);
    // The picture need not fill its rectangle, so a share is enough: of 8000 pixels, more than
    // 2000 must differ.
    EXPECT_GT(onHand, handArea / 4) << "the hand's picture is on screen";
    EXPECT_GT(onButton, buttonArea / 8) << "and in front of the button";
}

TEST_F(HintHandOnCanvas, ACompletedChallengeTapsTheHandOnTheHintBubble) {
    ASSERT_TRUE(WaitForHand());
    // The game's own hint is put away first, so a hand seen later was raised by the completed
    // challenge.
    panel->Hide();
    Minigame* game = Minigame::Instance();
    // No frame is stepped between these calls and the asserts, so the hand has to come up within
    // the calls themselves.
    game->CheckChallengeStep(0);
    game->CheckChallengeStep(1);
    ASSERT_TRUE(game->GetChallenge()->IsChallengeComplete());
    ASSERT_TRUE(Showing()) << "the hand points at the photo to take";
    engine::GameObject* bubble = engine::GameObject::FindWithTag("ChallengeHint");
    EXPECT_LT(Distance(HandOnScreen(), ScreenInGame(bubble->transform()->position())), 2.0f);
    h.game.StepSeconds(0.3);
    Shot("hint-hand-3-photo.png");
    h.game.StepSeconds(3.8);
    EXPECT_FALSE(Showing());
}

// The minigame camera frames a fixed height, widened on screens narrower than 16:9: the hint's points must
// follow the same framing.
TEST(HintHandOnOtherScreens, TheHandStillStartsOnAFoodAndEndsOnTheBlender) {
    // The kitchen's own framing leaves the feeding badge off a square screen: there the window is resized
    // once the game is entered.
    for (engine::Vector2Int size : {engine::Vector2Int{1024, 768}, engine::Vector2Int{1000, 1000},
                                    engine::Vector2Int{1600, 720}, engine::Vector2Int{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // Only the square size is entered at 1280x720; for the others the later SetSize repeats
        // the size already in use.
        engine::Vector2Int enter = size.x == size.y ? engine::Vector2Int{1280, 720} : size;
        engine::Screen::SetSize(enter.x, enter.y);
        House h("Kitchen");
        engine::Screen::SetSize(enter.x, enter.y);
        engine::GameObject::Create("Hints")->AddComponent<FTUManager>();
        auto* panel = PanelManager::Instance()->GetPanel<FTUHandPanel>();
        ASSERT_TRUE(h.Enter("Trigger_FeedBunno", "FeedBunno"));
        engine::Screen::SetSize(size.x, size.y);
        ASSERT_TRUE(h.game.StepUntil([&] { return panel->isActiveAndEnabled(); }, 180));
        auto* blender = engine::FindObjectOfType<FeedBunnoBlender>();
        // Read anew at each call, because the hand moves between the two checks.
        auto hand = [&] {
            engine::Vector3 p = panel->handParent->position();
            return engine::Vector2(p.x, p.y);
        };
        float nearestFood = 1e9f;
        for (auto& food : blender->foodItems) {
            engine::Vector2 f = ScreenInGame(food->transform()->position());
            nearestFood = std::min(nearestFood, std::hypot(hand().x - f.x, hand().y - f.y));
        }
        EXPECT_LT(nearestFood, 8.0f);
        h.game.StepSeconds(1.6);
        engine::Vector2 b = ScreenInGame(blender->transform()->position());
        EXPECT_LT(std::hypot(hand().x - b.x, hand().y - b.y), 8.0f);
    }
    // The screen size outlives the house, so without this later tests would start at 2560x1080,
    // the last size in the list.
    engine::Screen::SetSize(1280, 720);
}
