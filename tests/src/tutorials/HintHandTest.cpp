/*
 * Drives the tutorial hint hand through simulated time: a manager picks the asset for a minigame,
 * waits out its delay and has a panel mime a tap, a drag or a glide before it hides itself. Scenes
 * and assets are built from JSON text, and the tests put the assets into the manager by hand. The
 * manager remembers the next stage between requests, so a test resets it where a new minigame
 * start is meant. Results are read from the log, the panel's active flag and the hand's position.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/testing/Game.h"
#include "src/minigames/framework/Minigame.h"
#include "engine/ui/Canvas.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUHandPanel.h"
#include "src/tutorials/FTUManager.h"

using namespace nookery;

namespace {

// The fields are pasted straight after the type entry, so they need neither outer braces nor a
// leading comma. The cast gives null if the text loads as another asset class.
FTUAsset* Hint(const std::string& name, const std::string& fields) {
    return dynamic_cast<FTUAsset*>(engine::Resources::LoadAssetFromText(
        "FTUAssets/" + name, R"({"type": "FTUAsset", )" + fields + "}"));
}

// The hand panel starts inactive, so tests that look it up with Find must pass true. Its
// handParent refers to the object with id 3, which is the Hand child that gets moved.
FTUManager* Boot(engine::testing::Game& game) {
    game.LoadSceneFromText("Main", R"({"objects": [
      {"id": 1, "name": "Hints", "components": [ {"type": "FTUManager"} ]},
      {"id": 2, "name": "HandPanel", "active": false, "components": [ {"type": "FTUHandPanel", "handParent": "#3/Transform"} ],
       "children": [ {"id": 3, "name": "Hand"} ]} ]})");
    return FTUManager::Instance();
}

// The stage numbers the hand panel was set up with, in order.
std::vector<int> StagesShown(const engine::LogCapture& log) {
    std::vector<int> out;
    // The tests know a stage was shown only by this log text, so a change to the panel's message
    // empties the list. stoi stops at the first character after the digits, so more text may
    // follow the number.
    const std::string prefix = "set up show. We're at stage:";
    for (auto& r : log.Records())
        if (auto p = r.text.find(prefix); p != std::string::npos) out.push_back(std::stoi(r.text.substr(p + prefix.size())));
    return out;
}

// Each stage has its own start point, so the hand's position tells which stage is showing.
const char* kThreeTaps = R"("id": "FeedBunno", "delayBeforeTutorialShows": 0.5, "stages": [
    {"startPositions": [[10, 20]], "endPositions": [[0, 0]]},
    {"startPositions": [[30, 40]], "endPositions": [[0, 0]]},
    {"startPositions": [[50, 60]], "endPositions": [[0, 0]]} ])";

}  // namespace

TEST(FTUManager, EachRequestShowsTheNextStageAfterTheDelayAndTheLastStageRepeats) {
    engine::testing::Game game;
    auto* m = Boot(game);
    m->ftuAssets = {Hint("Feed", kThreeTaps)};
    engine::LogCapture log;
    m->ResetStage();
    // The flag marks an automatic start; false is an explicit request, which also works for assets
    // that do not start by themselves.
    m->ShowFTU(MinigameID::FeedBunno, true);
    EXPECT_TRUE(log.Contains("Showing FTU for FeedBunno"));
    EXPECT_EQ(m->currentAsset.get(), m->ftuAssets[0].get());
    // The delay is 0.5 s: at 0.4 s nothing may show, and the next 0.2 s brings the total to 0.6 s.
    game.StepSeconds(0.4);
    EXPECT_TRUE(StagesShown(log).empty());
    game.StepSeconds(0.2);
    EXPECT_EQ(StagesShown(log), std::vector<int>{0});
    auto* hand = game.FindObject("HandPanel/Hand");
    EXPECT_TRUE(game.Find<FTUHandPanel>(true)->gameObject()->activeSelf());
    EXPECT_EQ(hand->transform()->localPosition(), engine::Vector3(10, 20, 0));
    // The manager moves on as soon as a stage is shown: stage 0 is on screen, but the current
    // stage is already the second one, at (30, 40).
    EXPECT_EQ(m->GetCurrentStage().startPositions[0], engine::Vector2(30, 40));

    // 0.6 s is longer than the delay but shorter than the four seconds a tap stays up, so each
    // request arrives while the hand is still visible. The index goes 1, 2 and then stays at 2.
    for (int i = 0; i < 4; ++i) {
        m->ShowFTU(MinigameID::FeedBunno, false);
        game.StepSeconds(0.6);
    }
    EXPECT_EQ(StagesShown(log), (std::vector<int>{0, 1, 2, 2, 2}));
    m->ResetStage();  // a new minigame start begins at stage 0 again
    m->ShowFTU(MinigameID::FeedBunno, true);
    game.StepSeconds(0.6);
    EXPECT_EQ(StagesShown(log).back(), 0);
}

TEST(FTUManager, AnAssetThatDoesNotStartByItselfShowsOnlyOnRequest) {
    engine::testing::Game game;
    auto* m = Boot(game);
    // No delay is given here, so three frames are enough for the hand to appear if it is going to.
    m->ftuAssets = {Hint("Pots", R"("id": "Potions", "automaticallyStartFTU": false, "stages": [
        {"startPositions": [[1, 2]], "endPositions": [[3, 4]]} ])")};
    engine::LogCapture log;
    m->ShowFTU(MinigameID::Potions, true);
    game.StepFrames(3);
    EXPECT_TRUE(StagesShown(log).empty());
    m->ShowFTU(MinigameID::Potions, false);
    game.StepFrames(3);
    EXPECT_EQ(StagesShown(log), std::vector<int>{0});
    // A minigame without an asset shows nothing.
    m->ShowFTU(MinigameID::Tennis, false);
    game.StepFrames(3);
    EXPECT_EQ(StagesShown(log).size(), 1u);
    // The request for a minigame without an asset also clears the asset left from Potions.
    EXPECT_EQ(m->currentAsset.get(), nullptr);
}

TEST(FTUHandPanel, ATapHidesAfterFourSecondsAndADragAfterItsThreeMimedDrags) {
    engine::testing::Game game;
    auto* m = Boot(game);
    m->ftuAssets = {Hint("Feed", kThreeTaps), Hint("Drag", R"("id": "PancakeMaker", "stages": [
        {"startPositions": [[0, 0]], "endPositions": [[100, 0]], "drag": true} ])")};
    auto* panel = game.Find<FTUHandPanel>(true);
    m->ShowFTU(MinigameID::FeedBunno, true);
    // Waiting for the panel to appear takes the delay out of the count, so the four seconds run
    // from the moment it shows.
    ASSERT_TRUE(game.StepUntil([&] { return panel->gameObject()->activeSelf(); }));
    // 3.9 s and then 4.1 s close in on the four-second limit from both sides.
    game.StepSeconds(3.9);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    game.StepSeconds(0.2);
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    m->ResetStage();  // as every minigame start does
    m->ShowFTU(MinigameID::PancakeMaker, true);
    game.Step();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    // The moves add up to 1.5 + 2 x 4 = 9.5 s, so the panel must still show at 9.2 s and be gone
    // at 9.7 s.
    game.StepSeconds(9.2);
    EXPECT_TRUE(panel->gameObject()->activeSelf());  // 1.5 + 2 x (1 + 0.5 + 1 + 1.5) s of moves, plus frames
    game.StepSeconds(0.5);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST(FTUManager, PostTutorialTrackingKeepsTheFirstValueOfEachSlot) {
    engine::testing::Game game;
    auto* m = Boot(game);
    m->TrackPostFTU("Kitchen", "00:01:05");
    EXPECT_EQ(m->PostFTUData().at("Room"), "");  // tracking off
    m->TrackingPostFtu = true;
    m->TrackPostFTU();  // nothing given changes nothing
    // Slots fill independently: the minigame can be noted before the room.
    m->TrackPostFTU(std::nullopt, std::nullopt, "FeedBunno");
    m->TrackPostFTU("Kitchen", "00:01:05");
    // Room, RoomTime and Minigame are already taken, so only the last value, 00:00:30, is stored
    // from this call.
    m->TrackPostFTU("Bathroom", "00:09:00", "Potions", "00:00:30");
    m->TrackPostFTU(std::string(), std::nullopt, std::nullopt, "00:02:00");
    auto data = m->PostFTUData();
    EXPECT_EQ(data.at("Room"), "Kitchen");
    EXPECT_EQ(data.at("RoomTime"), "00:01:05");
    EXPECT_EQ(data.at("Minigame"), "FeedBunno");
    EXPECT_EQ(data.at("MinigameTime"), "00:00:30");
}

TEST(FTUManager, TheUnboxingHintTapsOverTheChallengeHintSeenByTheMinigameCamera) {
    engine::testing::Game game;
    auto* m = Boot(game);
    // Loaded additively, so the manager and the hand panel from the first scene stay alive beside
    // the minigame.
    game.LoadSceneFromText("FeedBunno", R"({"objects": [
      {"id": 1, "name": "Minigame", "components": [ {"type": "Minigame", "id": "FeedBunno"} ]},
      {"id": 2, "name": "MinigameCamera", "tag": "MinigameCamera", "position": [0, 0, -10],
       "components": [ {"type": "Camera", "orthographic": true, "orthographicSize": 5} ]},
      {"id": 3, "name": "Hint", "tag": "ChallengeHint", "position": [0, 0, 0]} ]})",
                           engine::LoadSceneMode::Additive);
    game.Step();
    auto* panel = game.Find<FTUHandPanel>(true);
    m->ShowUnboxingFTUHand();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    // The hand is placed in screen coordinates, so the hint's world position has to go through the
    // minigame's own camera before the two can be compared.
    engine::Vector3 screen = game.Find<Minigame>()->MinigameCamera()->WorldToScreenPoint({0, 0, 0});
    EXPECT_EQ(panel->handParent->position().x, screen.x);
    EXPECT_EQ(panel->handParent->position().y, screen.y);
    game.StepSeconds(4.1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST(FTUHandPanel, AStageWithPointsGlidesBetweenThemOnTheHintCanvas) {
    engine::testing::Game game;
    auto* m = Boot(game);
    game.LoadSceneFromText("LilyPad", R"({"objects": [
      {"id": 1, "name": "Minigame", "components": [ {"type": "Minigame", "id": "LilyPad"} ]},
      {"id": 2, "name": "MinigameCamera", "tag": "MinigameCamera", "position": [0, 0, -10],
       "components": [ {"type": "Camera", "orthographic": true, "orthographicSize": 5} ]},
      {"id": 3, "name": "HintCanvas", "components": [ {"type": "RectTransform"}, {"type": "Canvas"} ]} ]})",
                           engine::LoadSceneMode::Additive);
    game.Step();
    auto* panel = game.Find<FTUHandPanel>(true);
    // The boot scene has no canvas, so the panel is given the one from the minigame scene to
    // convert its points into.
    panel->canvas = game.Find<engine::ui::Canvas>();
    m->ftuAssets = {Hint("Pads", R"("id": "LilyPad", "stages": [
        {"startPositions": [], "endPositions": [], "followOnCommand": true, "followTime": 1, "repeatFollow": true} ])")};
    // The stage lists no positions; the two world points passed here become the ends of the glide.
    m->ShowFTU(MinigameID::LilyPad, true, {0, 0, 0}, {2, 1, 0});
    game.Step();
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    auto* hand = panel->handParent.get();
    engine::Vector3 start = hand->localPosition();
    EXPECT_EQ(engine::Vector2(start.x, start.y), panel->startPosition);
    // If both points landed on the same spot, the check of the glide's end below would prove
    // nothing.
    EXPECT_NE(panel->startPosition, panel->endPosition);
    // 0.4 s pause, 1 s glide, 1 s pause, back, 0.4 s, 1 s glide, 1 s pause: then hidden.
    game.StepSeconds(1.5);
    // The first glide ends at 0.4 + 1 = 1.4 s and the pause lasts until 2.4 s, so at 1.5 s the
    // hand rests at the end point.
    EXPECT_NEAR(hand->localPosition().x, std::round(panel->endPosition.x), 1e-4);
    EXPECT_EQ(hand->localPosition().x, std::round(hand->localPosition().x));  // whole canvas units
    // Now at 4.5 s, inside the last pause, which ends at 2.4 + 0.4 + 1 + 1 = 4.8 s; one more
    // second passes it.
    game.StepSeconds(3.0);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    game.StepSeconds(1.0);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST(FTUManager, LeavingAMinigameHidesTheHandThroughThePanelManager) {
    engine::testing::Game game;
    game.LoadSceneFromText("Main", R"({"objects": [
      {"id": 1, "name": "Hints", "components": [ {"type": "FTUManager"} ]},
      {"id": 2, "name": "UICanvas", "components": [ {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "PanelManager"} ],
       "children": [ {"id": 3, "name": "HandPanel", "active": false, "components": [ {"type": "RectTransform"},
         {"type": "FTUHandPanel", "handParent": "#4/Transform"} ], "children": [ {"id": 4, "name": "Hand"} ]} ]} ]})");
    auto* m = FTUManager::Instance();
    m->ftuAssets = {Hint("Feed", kThreeTaps)};
    // The panel manager finds the panel although its object is still inactive.
    auto* panel = PanelManager::Instance()->GetPanel<FTUHandPanel>();
    ASSERT_NE(panel, nullptr);
    m->ShowFTU(MinigameID::FeedBunno, true);
    ASSERT_TRUE(game.StepUntil([&] { return panel->gameObject()->activeSelf(); }));
    // The hide takes effect within the call, so no step is needed before the check.
    m->HideFTU();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    game.StepSeconds(4.5);  // the cancelled delayed hide does not come back
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}
