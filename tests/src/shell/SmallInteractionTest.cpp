#include <gtest/gtest.h>

#include "TapChainsTestUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "src/shell/events/DunkEvent.h"
#include "src/shell/interaction/MoveableObject.h"
#include "src/shell/interaction/ObjectHolder.h"
#include "src/shell/interaction/small/Bin.h"
#include "src/shell/interaction/small/PlaySoundOnMouseInteraction.h"

using namespace tapchains;
using engine::GameObject;
using nookery::InteractionState;
using nookery::MoveableObject;

namespace {

// Carries the named object to `to` (world) and lets go there without a throw.
void DropAt(engine::InputSimulator& input, const std::string& name, engine::Vector3 to, int frames = 20) {
    input.Drag(ScreenOf(name), ScreenOf(to), frames);
}

// Carries the named object to `from` and flicks it towards `to` as it lets go.
void FlickFrom(engine::InputSimulator& input, const std::string& name, engine::Vector3 from, engine::Vector3 to) {
    engine::Vector2 start = ScreenOf(name), end = ScreenOf(from);
    input.Press(start);
    input.Step();
    for (int k = 1; k <= 15; ++k) {
        input.MoveTo(engine::Vector2::Lerp(start, end, static_cast<float>(k) / 15.0f));
        input.Step();
    }
    input.Release(ScreenOf(to));
    input.Step();
}

bool Alive(const std::string& name) { return GameObject::Find(name) != nullptr; }

const char* kBinScene = R"(,
  {"id": 50, "name": "Bin", "position": [0, -2.5, 0], "components": [
     {"type": "BoxCollider", "size": [2, 2], "isTrigger": true}, {"type": "Bin", "binIsOpen": false}]},
  {"id": 51, "name": "Lid", "position": [5, 2, 0], "components": [
     {"type": "SpriteRenderer", "sprite": "Playground_Crate"}, {"type": "BoxCollider", "size": [1, 1]},
     {"type": "InteractiveObject"},
     {"type": "BinEvent", "bin": "#50/Bin", "triggerEvents": ["Steps/Test/LidOpen", "Steps/Test/LidClose"]}]})";

}  // namespace

// The lid opens and closes the bin by taps; a dropped object goes in only while it is open.
TEST(Bin, SwallowsWhatIsDroppedInWhileTheLidIsOpen) {
    engine::testing::Game game(WithHooks());
    Step("Steps/Test/LidOpen", R"("soundFileNames": ["BinOpen"], "audioBankName": "GenMoveable AudioBank")");
    Step("Steps/Test/LidClose", R"("soundFileNames": ["BinClose"], "audioBankName": "GenMoveable AudioBank")");
    game.LoadSceneFromText("BinRoom", RoomScene(std::string(kBinScene) + Movable(10, "Apple", -4, -3.1f, "Playground_Ball") +
                                                Movable(11, "Pear", -6, -3.1f, "Playground_Block")));
    game.StepFrames(5);
    engine::InputSimulator input;
    auto* bin = game.Find<nookery::Bin>();

    input.Tap(ScreenOf("Lid"));
    EXPECT_TRUE(bin->binIsOpen);
    EXPECT_EQ(PlayingVoices("BinOpen"), 1);
    DropAt(input, "Apple", {0, 0, 0});
    ASSERT_TRUE(game.StepUntil([] { return !Alive("Apple"); }, 120));
    EXPECT_EQ(PlayingVoices("Pot"), 1);

    input.Tap(ScreenOf("Lid"));
    EXPECT_FALSE(bin->binIsOpen);
    DropAt(input, "Pear", {0, 0, 0});
    game.StepSeconds(2);
    ASSERT_TRUE(Alive("Pear"));
    auto* pear = GameObject::Find("Pear")->GetComponent<MoveableObject>();
    EXPECT_EQ(pear->State(), InteractionState::None);  // landed on the floor inside the closed bin
    EXPECT_NEAR(pear->transform()->position().x, 0.0f, 0.3f);
}

TEST(Toolbox, TakesOnlyTools) {
    struct Case {
        bool isTool;
        bool swallowed;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        engine::testing::Game game(WithHooks());
        game.LoadSceneFromText("ToolRoom",
                               RoomScene(std::string(R"(,
          {"name": "Toolbox", "position": [0, -2.5, 0], "components": [
             {"type": "BoxCollider", "size": [2, 2], "isTrigger": true}, {"type": "Toolbox", "binIsOpen": true}]})") +
                                         Movable(10, "Thing", -4, -3.1f, "Playground_Block",
                                                 c.isTool ? R"("isTool": true)" : "")));
        game.StepFrames(5);
        engine::InputSimulator input;
        DropAt(input, "Thing", {0, 0, 0});
        game.StepSeconds(2);
        EXPECT_EQ(!Alive("Thing"), c.swallowed) << "isTool " << c.isTool;
    }
}

// Carried (Moving) over a destroy zone the object is safe; let go over it, it goes.
TEST(TriggerDestroy, TakesDroppedObjectsOnly) {
    engine::testing::Game game(WithHooks());
    game.LoadSceneFromText("Drain", RoomScene(std::string(R"(,
      {"name": "Drain", "position": [0, -2.5, 0], "components": [
         {"type": "BoxCollider", "size": [2, 2], "isTrigger": true}, {"type": "TriggerDestroy"}]})") +
                                              Movable(10, "Apple", -4, -3.1f, "Playground_Ball")));
    game.StepFrames(5);
    engine::InputSimulator input;
    input.Press(ScreenOf("Apple"));
    input.Step();
    for (float x : {-3.0f, -1.5f, 0.0f, 0.0f, 0.0f, 1.5f, 3.0f, 0.0f}) {
        input.MoveTo(ScreenOf(engine::Vector3{x, -2.5f, 0}));
        input.Step(5);
    }
    ASSERT_TRUE(Alive("Apple"));
    EXPECT_EQ(GameObject::Find("Apple")->GetComponent<MoveableObject>()->State(), InteractionState::Moving);
    input.Release();
    input.Step();
    EXPECT_TRUE(game.StepUntil([] { return !Alive("Apple"); }, 30));
}

// An object thrown into the backboard comes back once, however many colliders it has.
TEST(TriggerCustomBackboard, ReversesTheThrowOnce) {
    engine::testing::Game game(WithHooks());
    game.LoadSceneFromText("Court", RoomScene(std::string(R"(,
      {"name": "Backboard", "position": [1.5, 0, 0], "components": [
         {"type": "BoxCollider", "size": [0.5, 6], "isTrigger": true}, {"type": "TriggerCustomBackboard"}]})") +
                                              Movable(10, "Ball", -4, -3.1f, "Playground_Ball")));
    game.StepFrames(5);
    engine::InputSimulator input;
    FlickFrom(input, "Ball", {0.5f, 1, 0}, {3, 1, 0});
    auto* body = GameObject::Find("Ball")->GetComponent<engine::Rigidbody>();
    EXPECT_GT(body->velocity().x, 2.0f);  // thrown at full speed to the right
    game.StepFrames(20);
    EXPECT_LT(body->velocity().x, -2.0f);
    EXPECT_LT(body->transform()->position().x, 1.5f);
}

// The splash zone throws a falling object back out with particles, a dunk report and a splash; an
// object rising through it is left alone.
TEST(TriggerParticleReset, SplashesFallingObjectsAndReportsTheDunk) {
    engine::testing::Game game(WithHooks());
    engine::Random::InitState(7);
    Step("Steps/Test/DuckDunk");
    game.LoadSceneFromText("Bath", RoomScene(std::string(R"(,
      {"id": 80, "name": "Water", "position": [0, 0, 0], "components": [
         {"type": "BoxCollider", "size": [4, 1], "isTrigger": true},
         {"type": "InteractiveObject"},
         {"type": "DunkEvent", "ObjectsToDunk": [82], "triggerEvents": ["Steps/Test/DuckDunk"]},
         {"type": "TriggerParticleReset", "ps": "#81/ParticleSystem", "sound": "Splash",
          "audioBankName": "GenMoveable AudioBank"}]},
      {"id": 81, "name": "Splash", "parent": 80, "components": [
         {"type": "ParticleSystem", "main": {"duration": 0.5, "looping": false, "playOnAwake": false},
          "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]}}]},
      {"id": 82, "name": "DuckPicture", "position": [7, 4, 0], "components": [
         {"type": "SpriteRenderer", "sprite": "Playground_Balloon"}]})") +
                                             Movable(10, "Duck", -4, -3.1f, "Playground_Balloon") +
                                             Movable(11, "Ball", -6, -3.1f, "Playground_Ball")));
    game.StepFrames(5);
    engine::InputSimulator input;
    auto* splash = GameObject::Find("Splash")->GetComponent<engine::ParticleSystem>();
    auto* dunk = game.Find<nookery::DunkEvent>();
    int dunks = 0;
    nookery::InteractiveObject* dunked = nullptr;
    dunk->triggerEventInstances.at(0)->onObjectDunked.Add([&](nookery::InteractiveObject* o) {
        ++dunks;
        dunked = o;
    });

    // Thrown up into the water from just below it: rising, so not thrown back.
    FlickFrom(input, "Ball", {-1, -0.8f, 0}, {-1, 3, 0});
    game.StepFrames(30);
    EXPECT_FALSE(splash->isPlaying());
    EXPECT_EQ(dunks, 0);

    // Let go above the water: it falls in and is thrown up and sideways.
    DropAt(input, "Duck", {1, 2, 0});
    auto* duck = GameObject::Find("Duck")->GetComponent<MoveableObject>();
    auto* body = duck->GetRigidbody();
    ASSERT_TRUE(game.StepUntil([&] { return splash->isPlaying(); }, 60));
    EXPECT_EQ(dunks, 1);
    EXPECT_EQ(dunked, duck);
    EXPECT_EQ(PlayingVoices("Splash"), 1);
    game.StepFrames(2);
    EXPECT_GT(body->velocity().y, 2.0f);
    EXPECT_GT(std::fabs(body->velocity().x), 2.0f);
    // Pushed once (both of its colliders came in): 400 up gives 8 units/s at mass 1, not twice that.
    EXPECT_LT(body->velocity().y, 9.0f);
}

namespace {

// An object with a looping hold sound, and a holder with one slot that takes it.
std::string HoldScene(bool inHolder) {
    std::string holder = R"(,
      {"id": 40, "name": "Cake", "position": [0, -2.5, 0], "components": [
         {"type": "SpriteRenderer", "sprite": "Playground_Crate", "sortingOrder": 3},
         {"type": "BoxCollider", "size": [2, 2], "isTrigger": true},
         {"type": "ObjectHolder", "nodes": [41], "heldObjects": [null], "thisTrigger": "#40/BoxCollider"}]},
      {"id": 41, "name": "Slot", "parent": 40, "position": [0, 0.5, 0]})";
    float x = inHolder ? 0.0f : -4.0f;
    float y = inHolder ? -2.0f : -3.1f;
    return RoomScene(holder + Movable(10, "Rattle", x, y, "Playground_Ball", "", R"(,
        {"type": "PlaySoundOnMouseInteraction", "interactionType": "OnMouseHold",
         "audioFileName": "Rattle", "audioBankName": "GenMoveable AudioBank"})"));
}

}  // namespace

// The hold sound loops from pick-up to release; taking the object out of a holder (which sets it
// Moving a second time while carried) must not leave a second loop behind.
TEST(PlaySoundOnMouseInteraction, HoldSoundLoopsWhileCarriedAndStopsOnRelease) {
    for (bool inHolder : {false, true}) {
        SCOPED_TRACE(inHolder ? "out of a holder" : "from the floor");
        engine::testing::Game game(WithHooks());
        game.LoadSceneFromText("Hold", HoldScene(inHolder));
        game.StepFrames(3);
        auto* rattle = GameObject::Find("Rattle")->GetComponent<MoveableObject>();
        if (inHolder) {
            auto* holder = game.Find<nookery::ObjectHolder>();
            ASSERT_TRUE(holder->HoldObject(rattle));
        }
        engine::InputSimulator input;
        input.Press(ScreenOf("Rattle"));
        input.Step(2);
        int most = 0;
        for (int i = 0; i < 10; ++i) {
            input.MoveTo(ScreenOf(engine::Vector3{-3.0f - 0.2f * static_cast<float>(i), 1, 0}));
            input.Step();
            most = std::max(most, PlayingVoices("Rattle", true));
        }
        EXPECT_EQ(rattle->State(), InteractionState::Moving);
        EXPECT_EQ(most, 1);
        EXPECT_EQ(PlayingVoices("Rattle", true), 1);
        input.Release();
        input.Step(2);
        EXPECT_EQ(PlayingVoices("Rattle", true), 0);
        if (inHolder) {
            EXPECT_FALSE(game.Find<nookery::ObjectHolder>()->heldObjects[0]);
        }
    }
}

// An object removed while carried (its room copy dropped by the strip) leaves no loop behind.
TEST(PlaySoundOnMouseInteraction, HoldSoundEndsWithItsObject) {
    engine::testing::Game game(WithHooks());
    game.LoadSceneFromText("Hold", HoldScene(false));
    game.StepFrames(3);
    engine::InputSimulator input;
    input.Press(ScreenOf("Rattle"));
    input.Step(2);
    ASSERT_EQ(PlayingVoices("Rattle", true), 1);
    engine::Destroy(GameObject::Find("Rattle"));
    input.Step();
    EXPECT_EQ(PlayingVoices("Rattle", true), 0);
    input.Release();
    input.Step();
}

// Press, release and landing sounds, and the timed guard of a press sound.
TEST(PlaySoundOnMouseInteraction, PlaysEachInteractionOnItsState) {
    engine::testing::Game game(WithHooks());
    auto sound = [](const char* type, const char* clip, const std::string& more = "") {
        return std::string(R"(, {"type": "PlaySoundOnMouseInteraction", "interactionType": ")") + type +
               R"(", "audioFileName": ")" + clip + R"(", "audioBankName": "GenMoveable AudioBank")" + more + "}";
    };
    game.LoadSceneFromText("Sounds", RoomScene(Movable(10, "Toy", -4, -3.1f, "Playground_Ball", "",
                                                      sound("OnMouseDown", "ToolDrop", R"(, "playForTime": true, "timeToPlay": 2)") +
                                                          sound("OnMouseUp", "BinClose") + sound("OnHitGround", "Thud") +
                                                          sound("OnBinThrowAway", "Pot"))));
    game.StepFrames(3);
    engine::InputSimulator input;
    input.Press(ScreenOf("Toy"));
    input.Step();
    EXPECT_EQ(PlayingVoices("ToolDrop"), 1);
    input.MoveTo(ScreenOf(engine::Vector3{-2, 0, 0}));
    input.Step(3);
    input.Release();
    input.Step();
    EXPECT_EQ(PlayingVoices("BinClose"), 1);
    EXPECT_EQ(PlayingVoices("Thud"), 0);
    ASSERT_TRUE(game.StepUntil([] { return PlayingVoices("Thud") == 1; }, 90));  // landed
    EXPECT_EQ(PlayingVoices("Pot"), 0);

    // Picked up again within 2 s of the first press: the guard keeps the press sound quiet.
    game.StepUntil([] { return PlayingVoices("ToolDrop") == 0; }, 60);
    input.Press(ScreenOf("Toy"));
    input.Step();
    EXPECT_EQ(PlayingVoices("ToolDrop"), 0);
    input.Release();
    input.Step();
    game.StepSeconds(2.5);
    input.Press(ScreenOf("Toy"));
    input.Step();
    EXPECT_EQ(PlayingVoices("ToolDrop"), 1);
}
