// The play room's ball games as a child plays them: a ball flicked by a finger, goals through the toy box and
// the hoop, the back board's penalty, the kinds of ball, the walls around the screen, and both games reached
// from the play room to their photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "../MinigameTestUtil.h"
#include "engine/app/Screen.h"
#include "engine/art/Png.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderService.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/framework/ObjectMovement.h"
#include "src/minigames/playroom/BallInput.h"
#include "src/minigames/playroom/BallWallBoundaries.h"
#include "src/minigames/playroom/BasketballMinigame.h"
#include "src/minigames/playroom/BouncyBallBall.h"
#include "src/minigames/playroom/BouncyBallBox.h"
#include "src/minigames/playroom/BouncyBallSettingsHandler.h"
#include "src/shell/ui/panels/PanelManager.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using minigametest::House;
using minigametest::Playing;
using minigametest::Screen;
using minigametest::Shot;

namespace {

// A finger picks the ball up, carries it to `to` and lets it go there without a flick.
void CarryTo(engine::InputSimulator& input, BallInput* ball, Vector3 to) {
    // The press lands where the ball is drawn at the moment of the call, so the ball has to be at
    // rest by then, or the finger misses it.
    input.Drag(Screen(ball->transform()->position()), Screen(to), 20);
}

// A ball game's scene on its own, with a challenge manager holding its shipped challenge.
class BallGame : public ::testing::TestWithParam<const char*> {
protected:
    void Load(const std::string& scene) {
        // The seed is set before the scene opens, so the kinds and looks drawn from there on are
        // the same in each run.
        engine::Random::InitState(12);
        minigametest::OpenAlone(game, scene);
        box = BouncyBallBox::Instance();
        handler = BouncyBallSettingsHandler::Instance();
        ball = game.Find<BallInput>();
        ASSERT_TRUE(box && handler && ball);
        // The challenge is the one the running minigame holds, so flags read through this pointer
        // change as goals are scored.
        challenge = Minigame::Instance()->GetChallenge();
        ASSERT_NE(challenge, nullptr);
    }
    engine::Rigidbody* Body() { return ball->GetRigidbody(); }
    // The ball let go at `at` with `velocity`, then left to physics.
    void Launch(Vector3 at, Vector2 velocity, double seconds) {
        // Sets up a throw without a finger. The drag is cleared because each kind of ball brings
        // its own, and the flight should not depend on which kind was drawn. ResetBall puts the
        // kind's drag back, so the drag has to be cleared again for each launch.
        ball->transform()->SetPosition(at);
        Body()->SetIsKinematic(false);
        Body()->SetDrag(0);
        Body()->SetVelocity(velocity);
        game.StepSeconds(seconds);
    }
    engine::GameObject* Named(const char* name) { return engine::GameObject::Find(name); }

    engine::testing::Game game{minigametest::Options()};
    engine::InputSimulator input;
    // These pointers own nothing. They are null until Load fills them from the scene it has
    // opened, so a test calls Load before it uses them.
    BouncyBallBox* box = nullptr;
    BouncyBallSettingsHandler* handler = nullptr;
    BallInput* ball = nullptr;
    ChallengeAsset::Challenge* challenge = nullptr;
};

// Calls the static ThrowVelocity directly, with no scene and no frames. The limit applies to the
// length, not to x and y on their own: (30, -40) times 1.2 is (36, -48), which is 60 long, and
// scaling by 15/60 gives (9, -12). The movement (-3, 4) comes out 6 long and passes unchanged.
TEST(BallThrow, TheFlickIsTheFingersLastMovementTimesOnePointTwoAtMostMaxSpeed) {
    struct Case { Vector2 delta; float maxSpeed; Vector2 expected; };
    const Case cases[] = {
        {{50, 0}, 100, {60, 0}},      // 50 pixels in a frame: 60 units a second
        {{50, 0}, 15, {15, 0}},       // a slower limit: the same direction at the limit
        {{30, -40}, 15, {9, -12}},    // 60 long, cut to 15
        {{-3, 4}, 15, {-3.6f, 4.8f}},  // under the limit: as it is
        {{0, 0}, 15, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << "," << c.delta.y << " max " << c.maxSpeed);
        Vector2 v = BallInput::ThrowVelocity(c.delta, c.maxSpeed);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4);
    }
}

// Seconds are cut, not rounded: 9.99 still shows 9, and 3599.9 stays at 59:59 instead of turning
// into an hour. 75.4 splits into one minute and 15 seconds.
TEST(BallClock, TheClockShowsTwoDigitMinutesAndSeconds) {
    const std::pair<float, const char*> cases[] = {{0, "00:00"}, {9.99f, "00:09"}, {75.4f, "01:15"}, {3599.9f, "59:59"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(BouncyBallBox::ClockText(seconds), text) << seconds;
}

TEST_P(BallGame, AFingerFlickThrowsTheBallWithTheClampedSpeed) {
    Load(GetParam());
    game.StepSeconds(1.0);  // the ball has settled on its spot
    Vector2 from = Screen(ball->transform()->position());
    input.Press(from);
    input.Step(2);
    // A first small move gets the ball into the hand. Its 5 pixels upwards or downwards must not
    // show up in the throw, which the check on v.y at the end covers.
    input.MoveTo(from + Vector2{5, 5});
    input.Step(2);
    EXPECT_EQ(ObjectMovement::Instance()->HeldObject(), ball);
    EXPECT_TRUE(Body()->isKinematic()) << "in the hand";
    input.MoveTo(from + Vector2{55, 5});  // 50 pixels to the right in the last frame, then let go
    // There is no Step between the move and the release, so both reach the game in the same frame
    // and the 50 pixels are still the latest movement when the ball is let go. A step in between
    // with the finger at rest would leave no movement to throw with.
    input.Release();
    input.Step();
    EXPECT_EQ(ObjectMovement::Instance()->HeldObject(), nullptr);
    EXPECT_FALSE(Body()->isKinematic()) << "free again";
    Vector2 v = Body()->velocity();
    // The movement is (55, 5) minus (5, 5), so (50, 0), which times 1.2 is 60. The check holds
    // only while the scene's MaxSpeed is below that.
    EXPECT_NEAR(v.x, handler->MaxSpeed, 0.5f) << "60 units a second cut to the limit";
    EXPECT_LT(std::abs(v.y), 1.0f) << "in the flick's direction";
}

// The same path through the goal is taken twice, first in the hand and then in free fall, so that
// being held is what makes the difference to the score.
TEST_P(BallGame, AFallThroughTheGoalScoresOnceAndAHeldBallNever) {
    Load(GetParam());
    engine::Transform* top = Named("GoalTop")->transform();
    engine::Transform* bottom = Named("GoalBottom")->transform();
    Vector3 above = top->position() + Vector3{0, 1.5f, 0};

    // Carried down through both triggers in the hand and let go beside the goal: no goal.
    input.Press(Screen(ball->transform()->position()));
    input.Step();
    // The first 15 steps go in a straight line from the ball's spot to the point over the goal,
    // where 2 * 15 / 30 is 1. The other 15 go straight down by 3.5 units, about 0.23 a step, and
    // end 2 units under GoalTop. The short steps take the ball through the triggers instead of
    // past them in one jump.
    const int steps = 30;
    for (int i = 1; i <= steps; ++i) {
        Vector3 at = i <= steps / 2 ? ball->originalPosition + (above - ball->originalPosition) * (2.0f * i / steps)
                                    : above + Vector3{0, -3.5f * (2.0f * i / steps - 1), 0};
        input.MoveTo(Screen(at));
        input.Step();
    }
    // Shows that the ball really went all the way through, since a score of 0 would prove nothing
    // if it had stopped above the bottom trigger.
    EXPECT_LT(ball->transform()->position().y, bottom->position().y) << "below the goal, still in the hand";
    EXPECT_EQ(box->score, 0) << "a ball in the hand does not score";
    input.MoveTo(Screen({-3, 0, 0}));
    // The finger rests beside the goal for a few frames before it lets go, so the release carries
    // no flick that could send the ball back into the goal.
    input.Step(3);
    input.Release();
    input.Step(2);
    game.StepSeconds(1.5);
    EXPECT_EQ(box->score, 0);
    // Flags gives one character for each step of the challenge, '1' for a step that is done, so
    // finding no '1' means that no step was reached.
    EXPECT_EQ(minigametest::Flags(*challenge).find('1'), std::string::npos);

    // Dropped over the goal it falls through the top and then the bottom trigger: one goal.
    CarryTo(input, ball, above);
    // Stops as soon as the score changes, so the burst and the sound are checked while they are
    // still going. The longer wait after them gives a second, wrong count time to show up.
    ASSERT_TRUE(game.StepUntil([&] { return box->score > 0; }, 120));
    EXPECT_TRUE(box->ps->isPlaying()) << "a burst";
    EXPECT_EQ(Playing("Swish"), 1);
    game.StepSeconds(1.5);
    EXPECT_EQ(box->score, 1) << "once";
    // The index follows the goals in a row and the score follows the points. They agree here, but
    // part once the back board is hit.
    EXPECT_EQ(box->index, 1);
    EXPECT_EQ(minigametest::Flags(*challenge)[0], '1');
    EXPECT_EQ(ball->transform()->position().x, ball->originalPosition.x) << "back on its spot";
    EXPECT_EQ(box->scoreText->text, "1");
}

// Resets the ball many times and collects what was drawn, checking after each reset that the body,
// collider, size and sprite already match the new kind.
TEST_P(BallGame, TheKindsOfBallAreAllDrawnWithEveryLookAndTheirOwnBounceAndDrag) {
    Load(GetParam());
    ASSERT_EQ(handler->BouncyBallBallSettingsList.size(), 5u);
    std::set<BouncyBallType> types;
    std::set<engine::Sprite*> looks;
    auto* kind = ball->bouncyBall.get();
    ASSERT_NE(kind, nullptr);
    // No frames run between the resets, so the settings have to be in place when ResetBall
    // returns. 300 draws leave room for each look to turn up, and the fixed seed keeps the outcome
    // from changing between runs.
    for (int i = 0; i < 300; ++i) {
        ball->ResetBall();
        types.insert(kind->currentSettings.BallType);
        looks.insert(kind->spriteRenderer->sprite);
        const BouncyBallSettings& s = kind->currentSettings;
        ASSERT_EQ(kind->collider->material().bounciness, s.Bounciness);
        ASSERT_EQ(Body()->drag(), s.Drag);
        ASSERT_EQ(ball->transform()->localScale(), (Vector3{s.BallSize, s.BallSize, 1}));
        ASSERT_FALSE(Body()->isKinematic()) << "set up again, it falls freely";
    }
    EXPECT_EQ(types.size(), 5u) << "the yarn ball, last in the list, too";
    EXPECT_TRUE(types.count(BouncyBallType::YarnBall));
    // The set holds different sprites only, so the two numbers match just when each listed sprite
    // has been drawn and no two entries share one.
    size_t allLooks = 0;
    for (auto& s : handler->BouncyBallBallSettingsList) allLooks += s.sprites.size();
    EXPECT_EQ(looks.size(), allLooks) << "every kind's last look too";
}

TEST_P(BallGame, ABallLandingOnTheFloorMakesItsKindsSound) {
    Load(GetParam());
    // Lets the ball's first fall after loading finish, so that its landing sound is not taken for
    // the one tested below.
    game.StepSeconds(1.5);
    const BouncyBallSettings& kind = ball->bouncyBall->currentSettings;
    // A tenth of a second is too short to reach the floor from here, which makes the silence
    // checked next meaningful.
    Launch({-2, 1, 0}, {0, 0}, 0.1);
    EXPECT_EQ(Playing(kind.bounceSound), 0) << "in the air";
    EXPECT_TRUE(game.StepUntil([&] { return Playing(kind.bounceSound) == 1; }, 90)) << kind.bounceSound;
}

TEST_P(BallGame, TheClockRunsAndTheScoreStartsAtZero) {
    Load(GetParam());
    EXPECT_EQ(box->scoreText->text, "0");
    // The extra 0.05 keeps the time clear of the exact second. As the clock cuts fractions, a hair
    // under 2 would still show 00:01.
    game.StepSeconds(2.05);
    EXPECT_EQ(box->timerText->text, "00:02");
}

INSTANTIATE_TEST_SUITE_P(BothGames, BallGame, ::testing::Values("BouncyBall", "Basketball"));

// These tests use the fixture through TEST_F and so have no parameter. They name their scene
// themselves and must not call GetParam.
class Hoop : public BallGame {};

// The ball meets the bottom trigger first on its way up, and that order must not count. Only the
// way down, top and then bottom, is a goal.
TEST_F(Hoop, ThrownUpThroughTheHoopAndFallingBackScoresOnce) {
    Load("Basketball");
    Vector3 ring = Named("Hoop")->transform()->position();
    // Starts below the ring, moving straight up at 10 units a second. The time is picked to look
    // at the ball while it is above GoalTop and has not yet fallen back.
    Launch(ring + Vector3{0, -3.2f, 0}, {0, 10}, 0.45);
    EXPECT_GT(ball->transform()->position().y, Named("GoalTop")->transform()->position().y) << "up through both";
    EXPECT_EQ(box->score, 0);
    game.StepSeconds(1.5);
    EXPECT_EQ(box->score, 1) << "down through both: one goal";
    EXPECT_EQ(box->index, 1);
}

TEST_F(Hoop, TheBackBoardCostsAPointAndTheGoalsInARowStartAgain) {
    Load("Basketball");
    Vector3 ring = Named("Hoop")->transform()->position();
    Vector3 board = Named("BackBoard")->transform()->position();
    // Drops the ball from 1.5 units over the ring. The 1.5 seconds cover the fall, the goal and
    // the return to its spot, so calls can follow one another directly.
    auto goal = [&] {
        Launch(ring + Vector3{0, 1.5f, 0}, {0, 0}, 1.5);
    };
    // Starts 2 units left of the board's centre at 8 units a second, so it gets there within 0.25
    // seconds. The rest of the half second is for the penalty and the return.
    auto hitBoard = [&] {
        Launch(board + Vector3{-2.0f, 0, 0}, {8, 0}, 0.5);
    };

    // The first hit comes before there is any goal, to see that the penalty stops at 0 instead of
    // making the score negative.
    hitBoard();
    EXPECT_EQ(box->score, 0) << "never below 0";
    EXPECT_EQ(box->index, 0);
    EXPECT_NEAR(ball->transform()->position().x, ball->originalPosition.x, 1e-3) << "back on its spot";

    goal();
    goal();
    EXPECT_EQ(box->score, 2);
    EXPECT_EQ(minigametest::Flags(*challenge), "11000");
    hitBoard();
    // A hit takes one point from the score, 2 to 1, but clears the whole row, so index and flags
    // go back to the start.
    EXPECT_EQ(box->score, 1);
    EXPECT_EQ(box->index, 0);
    EXPECT_EQ(minigametest::Flags(*challenge), "00000") << "the goals in a row are gone";
    goal();
    EXPECT_EQ(minigametest::Flags(*challenge), "10000") << "the next goal is step 0 again";
    // Together with the goal just before, these four make five since the last hit. The two goals
    // from before that hit do not count towards them.
    for (int i = 0; i < 4; ++i) goal();
    EXPECT_TRUE(challenge->IsChallengeComplete()) << "five in a row";
}

// The camera stands away from the origin at (3, 40), so a wall placed without regard to the
// camera's position would fail the checks.
TEST(BallWalls, TheWallsFitTheCameraWhereverItStands) {
    engine::testing::Game game{minigametest::Options()};
    // The wall objects start out as bare transforms, tied to the component by their ids. FitWalls
    // has to give them both place and size.
    game.LoadSceneFromText("Walls", R"({"objects": [
        {"id": 1, "name": "Cam", "position": [3, 40, -10], "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
        {"id": 2, "name": "Walls", "components": [{"type": "BallWallBoundaries", "colDepth": 2, "zPosition": 0.5,
           "topCollider": "#3/Transform", "bottomCollider": "#4/Transform", "leftCollider": "#5/Transform", "rightCollider": "#6/Transform"}]},
        {"id": 3, "name": "Top"}, {"id": 4, "name": "Bottom"}, {"id": 5, "name": "Left"}, {"id": 6, "name": "Right"}]})");
    game.Step();
    auto* walls = game.Find<BallWallBoundaries>();
    walls->FitWalls(engine::GameObject::Find("Cam")->GetComponent<engine::Camera>());
    // v is half the height seen by the camera, h half the width at the screen's proportions, and c
    // the walls' thickness, equal to colDepth in the scene.
    float v = 5, h = 5.0f * engine::Screen::width() / engine::Screen::height(), c = 2;
    struct Case { const char* name; Vector3 at; Vector3 scale; };
    // With the camera at y 40 the view ends at 45 and 35. The top wall is centred at 40 + 6 * 1.5
    // = 49 and covers 48 to 50, which leaves 3 free units above the screen. The bottom wall is
    // centred on the edge itself, from 34 to 36. The side walls touch the view's edges with their
    // inner faces and are 30 high, from 25 to 55, so they reach past the top wall and leave no gap
    // there.
    const Case cases[] = {
        {"Top", {3, 40 + (v + c / 2) * 1.5f, 0.5f}, {2 * h, c, c}},  // above the screen's top edge, not at y 64.5
        {"Bottom", {3, 40 - v, 0.5f}, {2 * h, c, c}},
        {"Left", {3 - h - c / 2, 40, 0.5f}, {c, 6 * v, c}},
        {"Right", {3 + h + c / 2, 40, 0.5f}, {c, 6 * v, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::Transform* t = engine::GameObject::Find(k.name)->transform();
        Vector3 at = t->position(), scale = t->localScale();
        EXPECT_NEAR(at.x, k.at.x, 1e-3);
        EXPECT_NEAR(at.y, k.at.y, 1e-3);
        EXPECT_NEAR(at.z, k.at.z, 1e-3);
        EXPECT_NEAR(scale.x, k.scale.x, 1e-3);
        EXPECT_NEAR(scale.y, k.scale.y, 1e-3);
        EXPECT_NEAR(scale.z, k.scale.z, 1e-3);
    }
}

// Loads the court twice with broken settings, first with no kinds at all and then with one kind
// that lacks sprites and names an unknown sound. Each fault has to be logged with the object and
// field it is in, and the ball has to stay usable.
TEST(BallKinds, AGameWithoutKindsOrSoundsIsLoggedAndItsBallStillPlays) {
    engine::testing::Game game{minigametest::Options()};
    // The capture starts before the scenes load, because the errors are logged while the settings
    // are being set up.
    engine::LogCapture log;
    minigametest::MakeManager({engine::Resources::Load<ChallengeAsset>("Challenges/BouncyBall")});
    game.LoadSceneFromText("NoKinds", R"({"objects": [
        {"prefab": "Minigames/MinigameScene"},
        {"name": "BouncyBall", "components": [{"type": "Minigame", "id": "BouncyBall", "roomSceneName": "Playroom"}]},
        {"prefab": "Minigames/Playroom/BallCourt", "overrides": [{"path": "BallSettings", "components": [
            {"type": "BouncyBallSettingsHandler", "BouncyBallBallSettingsList": []}]}]}]})");
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    game.StepFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoKinds/BallSettings: BouncyBallBallSettingsList holds no ball kinds"));
    auto* ball = game.Find<BallInput>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->SpriteRenderer()->sprite->name(), "Ball_Basket") << "its look as the scene has it";
    // With no kind to draw, a reset still has to free the body and put the ball back on its spot.
    ball->ResetBall();
    EXPECT_FALSE(ball->GetRigidbody()->isKinematic());
    EXPECT_EQ(ball->transform()->position(), ball->originalPosition);

    // Empties the capture, so that the messages found below can only come from the second scene.
    log.Clear();
    game.LoadSceneFromText("NoSound", R"({"objects": [
        {"prefab": "Minigames/MinigameScene"},
        {"name": "BouncyBall", "components": [{"type": "Minigame", "id": "BouncyBall", "roomSceneName": "Playroom"}]},
        {"prefab": "Minigames/Playroom/BallCourt", "overrides": [{"path": "BallSettings", "components": [
            {"type": "BouncyBallSettingsHandler", "BouncyBallBallSettingsList": [
              {"BallType": "YarnBall", "sprites": [], "bounceSound": "NoSuchBoing"}]}]}]}]})");
    game.StepFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSound/BallSettings: BouncyBallBallSettingsList[0].sprites is empty"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BouncyBallBallSettingsList[0].bounceSound \"NoSuchBoing\""));
    // The ball is looked up again because the earlier pointer belongs to the first scene's ball.
    ball = game.Find<BallInput>();
    ASSERT_NE(ball, nullptr);
    // The kind is taken on even though its sprites and sound are unusable.
    EXPECT_EQ(ball->bouncyBall->currentSettings.BallType, BouncyBallType::YarnBall);
    game.StepSeconds(1.5);  // it lands without a sound and without a crash
    EXPECT_TRUE(Minigame::Available()) << "the game stays open";
}

}  // namespace

// Both games from the play room: the basket on the floor and the hoop on the wall open them, and goals earn
// the photo.
struct BallGameFromTheRoom {
    // The name of the object in the play room that opens the game.
    const char* trigger;
    // Serves as scene name, as the expected name of the minigame's ID, in the pictures' file names
    // and as the test's name, so it may hold only letters and digits.
    const char* scene;
    // The number of goals in a row that completes the challenge, 3 or 5 below. With fewer, the
    // challenge would not be complete after the loop.
    int goals;
};

class BallGamesFromThePlayroom : public ::testing::TestWithParam<BallGameFromTheRoom> {};

TEST_P(BallGamesFromThePlayroom, TheTriggerOpensTheGameAndGoalsInARowEarnThePhoto) {
    const BallGameFromTheRoom& p = GetParam();
    engine::Random::InitState(5);
    House h("Playroom");
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    Shot(std::string("balls-0-room.png"));
    std::vector<MinigameID> started, ended;
    // The minigame is made with its scene and starts after the scene's load is announced.
    int token = engine::SceneManager::sceneLoaded.Add([&](engine::Scene, engine::LoadSceneMode) {
        // The listener runs for whichever scene is loaded, and a scene without a minigame is
        // passed over.
        if (Minigame* m = Minigame::IfAvailable()) {
            m->MinigameStart.Add([&](MinigameID id) { started.push_back(id); });
            m->MinigameEnd.Add([&](MinigameID id) { ended.push_back(id); });
        }
    });
    ASSERT_TRUE(h.Enter(p.trigger, p.scene));
    // Removed once the game is open, so that later scene loads do not subscribe a second time and
    // record an event twice.
    engine::SceneManager::sceneLoaded.Remove(token);
    h.game.StepSeconds(1.5);
    Minigame* minigame = Minigame::Instance();
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(engine::EnumName(minigame->ID()), p.scene);
    EXPECT_FALSE(engine::GameObject::Find("ComingSoon"));
    // Kept as a value, because it is compared once more after the game's scene has been left.
    MinigameID id = minigame->ID();
    // Comparing the whole list also catches a start that is announced twice.
    EXPECT_EQ(started, std::vector<MinigameID>{id});
    Shot(std::string("balls-1-") + p.scene + ".png");
    auto* box = BouncyBallBox::Instance();
    auto* ball = engine::FindObjectOfType<BallInput>();
    ASSERT_TRUE(box && ball);
    ChallengeAsset::Challenge* challenge = minigame->GetChallenge();
    ASSERT_NE(challenge, nullptr);

    Vector3 over = engine::GameObject::Find("GoalTop")->transform()->position() + Vector3{0, 1.5f, 0};
    for (int i = 0; i < p.goals; ++i) {
        SCOPED_TRACE(i);
        // Gives the ball time to settle on its spot, since CarryTo presses where the ball is at
        // that moment.
        h.game.StepSeconds(0.5);
        CarryTo(h.input, ball, over);
        if (i == 0) Shot(std::string("balls-2-") + p.scene + "-carried.png");
        // Long enough for the ball to fall through both triggers and be put back before the next
        // round.
        h.game.StepSeconds(1.5);
        EXPECT_EQ(box->score, i + 1);
    }
    EXPECT_TRUE(challenge->IsChallengeComplete());
    Shot(std::string("balls-3-") + p.scene + "-done.png");

    engine::GameObject* bubble = engine::GameObject::FindWithTag("ChallengeHint");
    ASSERT_NE(bubble, nullptr);
    // The photo does not come by itself: the completed challenge is cashed in by tapping the hint
    // bubble.
    h.input.Tap(Screen(bubble->transform()->position()));
    h.game.StepFrames(3);
    auto* deliveryPanel = PanelManager::Instance()->GetPanel<BoxDeliveryPanel>();
    ASSERT_NE(deliveryPanel, nullptr);
    EXPECT_TRUE(deliveryPanel->isActiveAndEnabled()) << "the photo is unboxed";
    Shot(std::string("balls-4-") + p.scene + "-photo.png");

    // Through the photo and out of the game.
    h.game.StepFrames(60);  // the panel runs on real time while the game stands still
    // Door, box and photo are gone through in this order, each followed by enough frames for the
    // panel to finish before the next call.
    deliveryPanel->OpenDoor();
    h.game.StepFrames(60);
    deliveryPanel->OpenBox();
    h.game.StepFrames(90);
    deliveryPanel->ClosePolaroid();
    h.game.StepFrames(120);
    EXPECT_FALSE(deliveryPanel->isActiveAndEnabled());
    // Completing the challenge and being rewarded are separate states. The reward is checked once
    // the photo has been closed.
    EXPECT_TRUE(challenge->Rewarded());
    h.input.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.StepUntilActive("Playroom"));
    // Leaving by Escape has to announce the end exactly once, with the same ID that was started.
    EXPECT_EQ(ended, std::vector<MinigameID>{id});
}

// The last argument names each case after its scene, so a failure reads as BouncyBall or
// Basketball instead of a bare number.
INSTANTIATE_TEST_SUITE_P(BothGames, BallGamesFromThePlayroom,
                         ::testing::Values(BallGameFromTheRoom{"Trigger_BouncyBall", "BouncyBall", 3},
                                           BallGameFromTheRoom{"Trigger_Basketball", "Basketball", 5}),
                         [](const auto& info) { return std::string(info.param.scene); });
