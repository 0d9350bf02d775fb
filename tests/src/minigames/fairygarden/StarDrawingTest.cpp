// The tracing game through its minigame scene (camera, board, minigame): a finger traces the checkpoints
// of the star, and the lift of the finger decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/input/InputSimulator.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Game.h"
#include "src/minigames/fairygarden/DrawableStarDraw.h"
#include "src/minigames/fairygarden/LineDrawing.h"
#include "src/core/QFLog.h"
#include "src/minigames/fairygarden/StarDrawingMinigame.h"
#include "src/tutorials/FTUManager.h"

using namespace nookery;
using engine::Vector2;

namespace {

// Loads the shipped scene, pins the picture to the star and turns checkpoints into screen
// positions, so that a test can say which stretch of the outline the finger follows.
class StarDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        game.LoadScene("Minigames/FairyGarden/StarDrawing");
        game.StepFrames(2);
        minigame = game.Find<StarDrawingMinigame>();
        ASSERT_NE(minigame, nullptr);
        // Always the star, so the paths below follow its outline.
        minigame->drawings = {engine::Resources::LoadPrefab("Minigames/FairyGarden/TracingStar")->GetComponent<LineDrawing>()};
        // The scene has already run two frames with its own list, so the picture has to be chosen
        // again before the one-entry list takes effect.
        minigame->ResetGame();
        game.StepFrames(2);
        ASSERT_TRUE(minigame->currentDrawing);
    }
    // The time scale is global and outlives the game object, so a test that paused would otherwise
    // leave the following ones paused.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // Asked for anew on each use, since a reset or a lift after completion replaces the picture
    // and an older pointer would then refer to the previous one.
    LineDrawing* Picture() { return minigame->currentDrawing.get(); }
    int Marked() {
        int n = 0;
        // Each node's completion adds 0 or 1, so the sum is the number of marked checkpoints.
        for (auto& node : Picture()->Nodes()) n += node->NodeComplete();
        return n;
    }
    Vector2 Screen(engine::Vector3 world) {
        engine::Vector3 s = minigame->MinigameCamera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Screen points through checkpoints [from, to) of the picture, in order (wrapping round).
    std::vector<Vector2> Through(int from, int to) {
        std::vector<Vector2> points;
        const auto& nodes = Picture()->Nodes();
        // With 20 checkpoints, Through(10, 21) visits 10 to 19 and then 20 % 20 = 0, which closes
        // the outline. The upper end may exceed the count for that reason.
        for (int i = from; i < to; ++i) points.push_back(Screen(nodes[i % nodes.size()]->transform()->position()));
        return points;
    }
    // One press along the points, held still a few frames before the lift so the last touches land.
    void Trace(const std::vector<Vector2>& points, int frames = 90) {
        input.Press(points.front());
        input.Step();
        // Counting starts at 1 because the press already covers the start of the path, and the
        // last frame gives exactly 1, its end. The cast avoids an integer division that would stay
        // 0 until then. For a full round of 21 points, 90 frames leave about 4.5 for each of the
        // 20 gaps.
        for (int f = 1; f <= frames; ++f) {
            input.MoveTo(engine::PointAlongPath(points, static_cast<float>(f) / frames));
            input.Step();
        }
        input.Step(3);
        input.Release();
        // The lift is judged while the game runs, so callers can read the outcome as soon as this
        // step is done.
        input.Step();
    }

    engine::testing::Game game;
    engine::InputSimulator input;
    StarDrawingMinigame* minigame = nullptr;
};

// Runs each of the four pictures for 30 frames without a finger. A checkpoint that reacted to
// anything but a touch would show up in the count.
TEST_F(StarDrawing, EveryPictureStartsClearUntilAFingerTouchesIt) {
    // Checkpoints touching each other, the drawing area or the finger box would mark themselves.
    for (const char* name : {"TracingStar", "TracingHeart", "TracingMoon", "TracingFish"}) {
        SCOPED_TRACE(name);
        minigame->drawings = {
            engine::Resources::LoadPrefab(std::string("Minigames/FairyGarden/") + name)->GetComponent<LineDrawing>()};
        minigame->ResetGame();
        game.StepFrames(30);
        // The other tests lean on this number: the threshold of 17, the halves and the wrapping
        // paths all assume 20 checkpoints.
        EXPECT_EQ(Picture()->Nodes().size(), 20u);
        EXPECT_EQ(Marked(), 0);
    }
}

// Pins the threshold from both sides: 17 of 20 is 0.85 and passes, 16 of 20 is 0.80 and fails.
TEST_F(StarDrawing, SeventeenOfTwentyCompleteAndSixteenClearAll) {
    struct Case { int marked; bool completes; };
    for (Case c : {Case{17, true}, Case{16, false}}) {
        SCOPED_TRACE(c.marked);
        // Each case needs a fresh picture. After the completed first case the next lift would
        // bring a new drawing instead of judging the marks.
        minigame->ResetGame();
        game.StepFrames(2);
        // Marks the checkpoints directly, because a traced path could brush a neighbour and make
        // the count inexact.
        for (int i = 0; i < c.marked; ++i) Picture()->Nodes()[i]->SetNode(true);
        input.Tap({20, 20});  // a press far outside the picture: only the lift matters
        EXPECT_EQ(minigame->completeState, c.completes);
        EXPECT_EQ(Marked(), c.completes ? c.marked : 0);
    }
}

// Each half covers 11 checkpoints, or 0.55 of the picture, and the two together cover all 20. If
// marks survived a lift, the second half would complete the star.
TEST_F(StarDrawing, OnePressAlongTheOutlineCompletesButTwoHalvesDoNot) {
    Trace(Through(0, 11));
    EXPECT_FALSE(minigame->completeState);
    EXPECT_EQ(Marked(), 0) << "a lift below the threshold clears every checkpoint";
    Trace(Through(10, 21));
    EXPECT_FALSE(minigame->completeState);

    // Ends on checkpoint 0 again, so the stroke also covers the gap between the last checkpoint
    // and the first.
    Trace(Through(0, 21));
    EXPECT_TRUE(minigame->completeState);
    EXPECT_EQ(Marked(), 20);
    game.StepFrames(2);
    EXPECT_TRUE(minigame->drawable->allTrails.empty()) << "the stroke vanishes";
}

TEST_F(StarDrawing, ALoopedStrokeStillTouchesWhatItCrosses) {
    // Round once and a half: the ribbon crosses itself, which a plain polygon outline cannot be.
    Trace(Through(0, 31), 140);
    EXPECT_TRUE(minigame->completeState);
}

TEST_F(StarDrawing, AfterACompletedPictureTheNextLiftBringsANewOne) {
    Trace(Through(0, 21));
    ASSERT_TRUE(minigame->completeState);
    // Kept only to compare addresses after the change. The list holds nothing but the star, so the
    // new picture is another instance of the same prefab and could not be told apart by its kind.
    engine::GameObject* done = Picture()->gameObject();
    input.Tap({20, 20});
    game.StepFrames(1);
    EXPECT_FALSE(minigame->completeState);
    ASSERT_TRUE(minigame->currentDrawing);
    EXPECT_NE(Picture()->gameObject(), done);
    EXPECT_EQ(Marked(), 0);
}

TEST_F(StarDrawing, WrongTryShowsOnlyForAPressThatEnteredTheArea) {
    engine::Animator* wrong = minigame->failedAnimator.get();
    ASSERT_NE(wrong, nullptr);
    input.Tap({20, 20});  // outside the drawing area
    // Longer than the 0.1 s delay checked below, so the missing animation means that none was
    // started and not that it is still to come.
    game.StepSeconds(0.3);
    EXPECT_NE(wrong->CurrentStateName(), "Wrong");

    // Four of 20 checkpoints are far below the threshold, and the press lies within the area, so
    // this lift counts as a wrong try.
    Trace(Through(0, 4), 20);  // inside, too short
    EXPECT_NE(wrong->CurrentStateName(), "Wrong") << "not before 0.1 s";
    game.StepSeconds(0.2);
    EXPECT_EQ(wrong->CurrentStateName(), "Wrong");
}

// The input steps still run frames while game time stands still, so the finger really moves from
// the first checkpoint to the third without leaving a trail.
TEST_F(StarDrawing, HoldingWhilePausedDrawsNothing) {
    engine::Time::SetTimeScale(0);
    std::vector<Vector2> path = Through(0, 3);
    input.Press(path[0]);
    input.Step();
    input.MoveTo(path[2]);
    input.Step(5);
    EXPECT_TRUE(minigame->drawable->allTrails.empty());
    input.Release();
    input.Step();
}

// Rewrites the shipped scene as text so that its only picture is a tiny one with three checkpoints
// or none, then checks both the log line and the completion rule at these sizes.
TEST(StarDrawingPictures, TooFewCheckpointsGiveNoHintAndNoneNeverComplete) {
    std::string scene = *engine::Resources::ReadText("scenes/Minigames/FairyGarden/StarDrawing.json");
    size_t from = scene.find("\"drawings\": [");
    // The list is taken to end at the first closing bracket after its key, which holds as long as
    // its entries contain no array of their own. The replacement below covers that bracket too.
    size_t to = scene.find("]", from);
    ASSERT_NE(from, std::string::npos);
    scene.replace(from, to + 1 - from, "\"drawings\": [5990]");
    for (int nodes : {3, 0}) {
        SCOPED_TRACE(nodes);
        // An inactive picture template in the scene, and the tutorial service the hint goes through.
        std::string extra = R"(, {"id": 5980, "name": "Tutorials", "components": [{"type": "FTUManager"}]},
          {"id": 5990, "name": "TinyPicture", "active": false, "components": [{"type": "LineDrawing", "nodes": [)";
        std::string children;
        for (int i = 0; i < nodes; ++i) {
            // For three nodes the ids are 5991, 5992 and 5993, at x = 0, 1 and 2. The picture's
            // list and the node objects are built in the same loop so that their ids match.
            extra += (i ? ", " : "") + std::to_string(5991 + i);
            children += R"(, {"id": )" + std::to_string(5991 + i) + R"(, "name": "Node", "parent": 5990, "position": [)" +
                        std::to_string(i) + R"(, 0, 0], "components": [{"type": "LineDrawingNode"}]})";
        }
        extra += "]}]}" + children;
        std::string text = scene;
        // The last closing bracket of the text ends the scene's object list, so the new objects go
        // in just before it. That is why the added text starts with a comma.
        text.insert(text.rfind(']'), extra);
        // The log is shared by the whole process. Without clearing it, the message from the round
        // with three nodes would satisfy the check in the round with none.
        Quillforge::QFLog::logs().clear();
        engine::testing::Game game;
        game.LoadSceneFromText("TinyPictureTest", text);
        game.StepSeconds(0.3);
        auto* minigame = game.Find<StarDrawingMinigame>();
        ASSERT_NE(minigame, nullptr);
        ASSERT_TRUE(minigame->currentDrawing);
        auto& logs = Quillforge::QFLog::logs();
        EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) {
            return l.find("TinyPictureTest/TinyPicture") != std::string::npos && l.find("too few") != std::string::npos;
        }));
        // Does nothing in the round without nodes. There the lift finds no unmarked checkpoint
        // either, and that must still not count as complete.
        for (auto& n : minigame->currentDrawing->Nodes()) n->SetNode(true);
        engine::InputSimulator input;
        input.Tap({20, 20});
        EXPECT_EQ(minigame->completeState, nodes > 0) << "every checkpoint marked completes; none never does";
    }
}

}  // namespace
