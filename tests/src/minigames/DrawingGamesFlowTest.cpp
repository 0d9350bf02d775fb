// The two drawing games as a child plays them: from the room's badge into the game, strokes drawn and
// outlines traced by finger until the challenge is done, the photo unboxed and counted, reset, and out again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MinigameTestUtil.h"
#include "engine/art/Png.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderService.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/minigames/craftroom/FreeDrawingDrawable.h"
#include "src/minigames/craftroom/FreeDrawingPaintTap.h"
#include "src/minigames/fairygarden/LineDrawing.h"
#include "src/minigames/fairygarden/StarDrawingMinigame.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"
#include "src/shell/ui/panels/PanelManager.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using minigametest::Flags;
using minigametest::House;
using Quillforge::QFPlayerPrefs;

namespace {

template <class T>
T* PanelOf() {
    return PanelManager::Instance()->GetPanel<T>();
}
template <class T>
bool Showing() {
    T* p = PanelOf<T>();
    return p && p->isActiveAndEnabled();
}
// With NOOKERY_SHOTS set to a folder, the screens along the way are written there to be looked at.
void Shot(const std::string& name) {
    const char* dir = std::getenv("NOOKERY_SHOTS");
    if (dir && *dir) engine::Png::Save(engine::RenderService::Get().RenderToImage(), std::string(dir) + "/" + name);
}
void ShotsOn() {
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
}
Vector2 Screen(Vector3 world) {
    Vector3 s = Minigame::Instance()->MinigameCamera()->WorldToScreenPoint(world);
    return {s.x, s.y};
}
void StepReal(House& h, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) h.game.Step();
}
// One press along the points, then the lift.
void Drag(House& h, const std::vector<Vector2>& points, int frames = 60) {
    h.input.Press(points.front());
    h.input.Step();
    for (int f = 1; f <= frames; ++f) {
        h.input.MoveTo(engine::PointAlongPath(points, static_cast<float>(f) / frames));
        h.input.Step();
    }
    h.input.Step(3);
    h.input.Release();
    h.input.Step();
}
// The photo taken from the hint bubble through its panel; back in the game afterwards.
void Unbox(House& h, const std::string& id, const std::string& count) {
    engine::GameObject* bubble = engine::GameObject::FindWithTag("ChallengeHint");
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->transform()->Find("Complete")->gameObject()->activeSelf()) << "the bubble shows it is done";
    h.input.Tap(Screen(bubble->transform()->position()));
    h.game.StepFrames(3);
    ASSERT_TRUE(Showing<BoxDeliveryPanel>());
    EXPECT_TRUE(QFPlayerPrefs::GetBool("Challenges/" + id + "/0"));
    auto* box = PanelOf<BoxDeliveryPanel>();
    EXPECT_EQ(box->countText->text, count);
    StepReal(h, 1.0);
    box->OpenDoor();
    StepReal(h, 1.0);
    box->OpenBox();
    StepReal(h, 1.5);
    Shot(id + "-2-photo.png");
    box->ClosePolaroid();
    StepReal(h, 2.0);
    EXPECT_FALSE(Showing<BoxDeliveryPanel>());
    EXPECT_TRUE(Showing<MinigamePanel>()) << "begun from the bubble: back to the game";
}
// Out by the back key; the room shows the photo on the badge and in the HUD count.
void Leave(House& h, const std::string& room, const std::string& trigger) {
    h.input.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.StepUntilActive(room));
    h.game.StepSeconds(2.5);
    EXPECT_FALSE(Minigame::Available());
    ASSERT_TRUE(Showing<RoomHUDPanel>());
    EXPECT_EQ(PanelOf<RoomHUDPanel>()->photoAlbumText->text, "1/36");
    EXPECT_TRUE(h.Middle(trigger)->transform()->Find("Polaroid")->gameObject()->activeSelf());
}

FreeDrawingPaintTap* Pot(const std::string& colour) {
    for (auto* pot : engine::FindObjectsOfType<FreeDrawingPaintTap>())
        if (pot->gameObject()->name == "PaintPot_" + colour + "(Clone)") return pot;
    return nullptr;
}

}  // namespace

TEST(DrawingGames, FreeDrawingStrokesInTheAskedColoursEarnThePhoto) {
    House h("Craftroom");
    ShotsOn();
    ASSERT_TRUE(h.Enter("Trigger_FreeDrawing", "FreeDrawing"));
    h.game.StepSeconds(1.0);
    ChallengeAsset::Challenge* challenge = Minigame::Instance()->GetChallenge();
    ASSERT_NE(challenge, nullptr);
    ASSERT_EQ(Flags(*challenge), "000");
    auto* drawable = engine::FindObjectOfType<FreeDrawingDrawable>();
    ASSERT_NE(drawable, nullptr);

    // Each stroke across the paper in the colour of the pot tapped before it.
    auto strokeIn = [&](const std::string& colour, float y) {
        FreeDrawingPaintTap* pot = Pot(colour);
        ASSERT_NE(pot, nullptr) << colour;
        h.input.Tap(Screen(pot->transform()->position()));
        h.game.StepFrames(2);
        ASSERT_EQ(drawable->trailRendererMaterial.get(), pot->thisMaterial.get()) << colour;
        Drag(h, {Screen({-3.5f, y, 0}), Screen({0, y + 0.8f, 0}), Screen({3.5f, y, 0})});
    };
    strokeIn("Green", 2.8f);
    EXPECT_EQ(Flags(*challenge), "000") << "a colour nobody asked for";
    strokeIn("Blue", 1.8f);
    EXPECT_EQ(Flags(*challenge), "010");
    // A tap on the paper leaves no stroke, so it completes nothing either.
    ASSERT_NE(Pot("Red"), nullptr);
    h.input.Tap(Screen(Pot("Red")->transform()->position()));
    h.game.StepFrames(2);
    h.input.Tap(Screen({0, 0.5f, 0}));
    h.game.StepFrames(2);
    EXPECT_EQ(Flags(*challenge), "010");
    strokeIn("Red", 0.8f);
    strokeIn("Yellow", -0.2f);
    EXPECT_EQ(Flags(*challenge), "111");
    EXPECT_TRUE(challenge->IsChallengeComplete());
    EXPECT_EQ(drawable->NumTrails(), 4);
    Shot("FreeDrawing-1-strokes.png");

    Unbox(h, "FreeDrawing", "1/5");
    EXPECT_EQ(drawable->NumTrails(), 4) << "the drawing stays while the photo is taken";

    // The clear-all button is this game's reset.
    engine::GameObject* clear = engine::GameObject::Find("ClearAll");
    ASSERT_NE(clear, nullptr);
    h.input.Tap(Screen(clear->transform()->position()));
    h.game.StepFrames(2);
    EXPECT_EQ(drawable->NumTrails(), 0);
    Shot("FreeDrawing-3-cleared.png");

    Leave(h, "Craftroom", "Trigger_FreeDrawing");
}

TEST(DrawingGames, StarDrawingTracesTheAskedPicturesAndEarnsThePhoto) {
    House h("FairyGarden");
    ShotsOn();
    ASSERT_TRUE(h.Enter("Trigger_StarDrawing", "StarDrawing"));
    h.game.StepSeconds(1.0);
    auto* game = dynamic_cast<StarDrawingMinigame*>(Minigame::Instance());
    ASSERT_NE(game, nullptr) << "the scene runs the tracing game";
    ChallengeAsset::Challenge* challenge = game->GetChallenge();
    ASSERT_NE(challenge, nullptr);
    ASSERT_EQ(Flags(*challenge), "00");

    auto traceAll = [&] {
        std::vector<Vector2> points;
        const auto& nodes = game->currentDrawing->Nodes();
        for (size_t i = 0; i <= nodes.size(); ++i) points.push_back(Screen(nodes[i % nodes.size()]->transform()->position()));
        Drag(h, points, 120);
    };
    // While the challenge is open the game offers the pictures it asks for, one after the other.
    ASSERT_TRUE(game->currentDrawing);
    EXPECT_EQ(game->currentDrawing->gameObject()->name, "TracingStar(Clone)");
    Shot("StarDrawing-0-start.png");
    traceAll();
    EXPECT_TRUE(game->completeState);
    EXPECT_EQ(Flags(*challenge), "10");
    h.game.StepSeconds(1.2);
    Shot("StarDrawing-1-star-done.png");
    h.input.Tap(Screen({0, 0, 0}));
    h.game.StepFrames(2);
    ASSERT_TRUE(game->currentDrawing);
    EXPECT_EQ(game->currentDrawing->gameObject()->name, "TracingHeart(Clone)");
    EXPECT_FALSE(game->completeState);
    traceAll();
    EXPECT_EQ(Flags(*challenge), "11");
    EXPECT_TRUE(challenge->IsChallengeComplete());

    Unbox(h, "StarDrawing", "1/5");

    // The reset button brings a fresh picture in place of the finished one.
    ASSERT_TRUE(PanelOf<MinigamePanel>()->resetButton->activeSelf());
    LineDrawing* before = game->currentDrawing.get();
    PanelOf<MinigamePanel>()->ResetButtonPressed();
    h.game.StepFrames(2);
    ASSERT_TRUE(game->currentDrawing);
    EXPECT_NE(game->currentDrawing.get(), before);
    EXPECT_FALSE(game->completeState);
    Shot("StarDrawing-3-reset.png");

    Leave(h, "FairyGarden", "Trigger_StarDrawing");
}
