// Recipes of two objects, drag pieces under the minigame camera, the unique random draw and the pause family.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MinigameTestUtil.h"
#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/InputSimulator.h"
#include "src/minigames/framework/CombinationManager.h"
#include "src/minigames/framework/ObjectMovement.h"
#include "src/minigames/framework/PickUpDragObject.h"

using namespace nookery;
using minigametest::Asset;
using minigametest::Steps;

namespace {
// Three ingredients with sprites A, B and C, a result, and the recipes [A, B] and [A, C].
const char* kKitchen = R"({"objects": [
  {"id": 1, "name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Toy_Ball"},
      {"type": "InteractiveObject", "objectRenderers": ["#1/SpriteRenderer"]}]},
  {"id": 2, "name": "B", "components": [{"type": "SpriteRenderer", "sprite": "Toy_Duck"},
      {"type": "InteractiveObject", "objectRenderers": ["#2/SpriteRenderer"]}]},
  {"id": 3, "name": "C", "components": [{"type": "SpriteRenderer", "sprite": "Toy_Car"},
      {"type": "InteractiveObject", "objectRenderers": ["#3/SpriteRenderer"]}]},
  {"id": 4, "name": "AB", "components": [{"type": "SpriteRenderer", "sprite": "Toy_Kite"},
      {"type": "InteractiveObject", "objectRenderers": ["#4/SpriteRenderer"]}]},
  {"id": 5, "name": "AC", "components": [{"type": "SpriteRenderer", "sprite": "Toy_Drum"},
      {"type": "InteractiveObject", "objectRenderers": ["#5/SpriteRenderer"]}]},
  {"id": 6, "name": "Sparkle", "active": false, "components": [{"type": "ParticleSystem", "main": {"duration": 0.5}}]},
  {"id": 7, "name": "Recipes", "position": [1, 2, 0], "components": [{"type": "CombinationManager",
      "defaultParticles": "#6/ParticleSystem", "particlePosition": [1, 2, 0], "audioBankName": "UI_SFX",
      "assets": [
        {"objectsToCombine": ["#1/InteractiveObject", "#2/InteractiveObject"], "resultObject": "#4/InteractiveObject",
         "soundToPlay": "ButtonClick"},
        {"objectsToCombine": ["#1/InteractiveObject", "#3/InteractiveObject"], "resultObject": "#5/InteractiveObject",
         "soundToPlay": "ButtonPop"}]}]}]})";

// The found object is used without a check, so a name must match one in the scene text above
// exactly; a misspelt one would crash here instead of failing an expectation.
InteractiveObject* IO(const char* name) { return engine::GameObject::Find(name)->GetComponent<InteractiveObject>(); }
}  // namespace

TEST(Combinations, TwoObjectsMakeTheResultOfTheFirstRecipeTheyBothBelongTo) {
    engine::testing::Game game(minigametest::Options());
    game.LoadSceneFromText("Recipes", kKitchen);
    game.Step();
    auto* m = CombinationManager::Instance();
    std::vector<engine::Vector3> made;
    // Records the position from each event, so the tests below can check both how many matches
    // were announced and where.
    m->CombinationMade.Add([&](const CombinationAsset*, engine::Vector3 p) { made.push_back(p); });
    EXPECT_EQ(m->GetClip(), "") << "nothing matched yet";

    // The recipe [A, B] is listed first and holds A but not C. One ingredient out of two is no
    // match, so the search has to go on to [A, C].
    EXPECT_EQ(m->CheckForCombination(IO("A"), IO("C")), IO("AC")) << "the first recipe counts just one";
    EXPECT_EQ(m->GetClip(), "ButtonPop");
    // The recipe lists A before B and the call gives B before A, so this passes only if membership
    // counts and not position.
    EXPECT_EQ(m->CheckForCombination(IO("B"), IO("A")), IO("AB")) << "either order";
    ASSERT_EQ(made.size(), 2u);
    // made[1] comes from the (B, A) call, where A is the second argument.
    EXPECT_EQ(made[1].x, IO("A")->transform()->position().x) << "raised at the second object";
    // B and C each belong to a recipe, but to different ones, so sharing recipes with A is not
    // enough.
    EXPECT_EQ(m->CheckForCombination(IO("B"), IO("C")), nullptr);
    EXPECT_EQ(made.size(), 2u) << "no event without a match";
    // The failed (B, C) try must not clear or change the clip: ButtonClick is still the one from
    // the (B, A) match.
    EXPECT_EQ(m->GetClip(), "ButtonClick") << "the last match is kept";
    // The recipe without particles of its own plays the default ones where the game wants them.
    game.Step();
    // The source object is itself called "Sparkle" and is inactive, so the copies are told apart
    // by the "(Clone)" suffix. Two matches were made above, so two copies are expected.
    int sparkles = 0;
    for (auto* p : engine::FindObjectsOfType<engine::ParticleSystem>())
        if (p->gameObject()->name == "Sparkle(Clone)") {
            ++sparkles;
            // The 2.0 is the y of particlePosition [1, 2, 0] in the scene text, not the place of
            // either ingredient.
            EXPECT_NEAR(p->transform()->position().y, 2.0f, 1e-4);
        }
    EXPECT_EQ(sparkles, 2);
    // The particle system lasts 0.5 s, so one second goes well past its end.
    game.StepSeconds(1.0);
    sparkles = 0;
    // The comparison adds 0 or 1, which makes the sum a count of the copies left.
    for (auto* p : engine::FindObjectsOfType<engine::ParticleSystem>()) sparkles += p->gameObject()->name == "Sparkle(Clone)";
    EXPECT_EQ(sparkles, 0) << "gone after their duration";
}

namespace {
// A minigame camera at z -10 and three pieces: plain, with a drag order of 5, and one that cannot be dragged.
const char* kPieces = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "MinigameCamera", "tag": "MinigameCamera", "position": [0, 0, -10], "components": [
      {"type": "Camera", "orthographic": true, "orthographicSize": 5}, {"type": "PhysicsRaycaster"}]},
  {"name": "ObjectMovement", "components": [{"type": "ObjectMovement"}]},
  {"id": 1, "name": "Plain", "position": [-4, 0, 0.5], "components": [{"type": "SpriteRenderer", "sprite": "Toy_Ball", "sortingOrder": 2},
      {"type": "BoxCollider", "size": [1, 1]}, {"type": "Rigidbody", "gravityScale": 0}, {"type": "PickUpDragObject"}]},
  {"id": 2, "name": "Raised", "position": [0, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "Toy_Duck", "sortingOrder": 2},
      {"type": "BoxCollider", "size": [1, 1]}, {"type": "Rigidbody", "gravityScale": 0},
      {"type": "PickUpDragObject", "pickedUpSortingOrder": 5}]},
  {"id": 3, "name": "Stuck", "position": [4, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "Toy_Car"},
      {"type": "BoxCollider", "size": [1, 1]}, {"type": "Rigidbody", "gravityScale": 0},
      {"type": "PickUpDragObject", "allowDragging": false}]}]})";

// Turns a world point into the pointer position that hits it. It goes through the minigame camera,
// because that is the camera carrying the raycaster. The depth is dropped, since a pointer has
// only x and y. The pieces scene must be loaded first.
engine::Vector2 Screen(engine::Vector3 w) {
    engine::Vector3 s = engine::GameObject::Find("MinigameCamera")->GetComponent<engine::Camera>()->WorldToScreenPoint(w);
    return {s.x, s.y};
}
PickUpDragObject* Piece(const char* name) { return engine::GameObject::Find(name)->GetComponent<PickUpDragObject>(); }
}  // namespace

TEST(DragPieces, APieceFollowsTheFingerOnTheCamerasPlaneAndDropsWhereItIsLetGo) {
    engine::testing::Game game(minigametest::Options());
    game.LoadSceneFromText("Pieces", kPieces);
    game.Step();
    engine::InputSimulator input;
    auto* mover = ObjectMovement::Instance();

    // What is expected of one piece: whether it follows the pointer, and its sorting order while
    // held. The order is read only when the piece moves.
    struct Case {
        const char* piece;
        bool moves;
        int orderWhileHeld;
    };
    // Plain sets no order for being picked up, so it keeps the 2 of its renderer. Raised goes from
    // 2 to its pickedUpSortingOrder of 5. The 0 for Stuck is a filler that no check reads.
    for (const Case& c : {Case{"Plain", true, 2}, Case{"Raised", true, 5}, Case{"Stuck", false, 0}}) {
        SCOPED_TRACE(c.piece);
        PickUpDragObject* p = Piece(c.piece);
        // Copied before the press, because every later expectation is measured from the place the
        // piece had before it was touched.
        engine::Vector3 start = p->transform()->position();
        input.Press(Screen(start));
        game.Step();
        // The pointer moves by the screen equivalent of 1.5 units right and 2 up. Plain, for
        // example, starts at (-4, 0, 0.5) and should end near (-2.5, 2, 0.5).
        input.MoveTo(Screen(start + engine::Vector3{1.5f, 2.0f, 0}));
        game.StepFrames(3);
        if (c.moves) {
            // The mover and the piece each keep their own record of the drag, so both are checked.
            EXPECT_EQ(mover->HeldObject(), p);
            EXPECT_EQ(p->State(), InteractionState::Moving);
            EXPECT_NEAR(p->transform()->position().x, start.x + 1.5f, 0.05f);
            EXPECT_NEAR(p->transform()->position().y, start.y + 2.0f, 0.05f);
            // Compared exactly, unlike x and y, because a drag must not touch the depth at all.
            // Plain is the telling case: it starts at 0.5, so a piece flattened onto z 0 would
            // show up here.
            EXPECT_EQ(p->transform()->position().z, start.z) << "keeps its own depth";
            EXPECT_TRUE(p->GetRigidbody()->isKinematic());
            EXPECT_EQ(p->SpriteRenderer()->sortingOrder, c.orderWhileHeld);
        } else {
            EXPECT_EQ(mover->HeldObject(), nullptr);
            EXPECT_EQ(p->transform()->position().x, start.x);
        }
        // The release also clears the mover's held object, which the next round of the loop needs
        // in order to start from nothing held.
        input.Release();
        game.StepFrames(2);
        EXPECT_EQ(mover->HeldObject(), nullptr);
        EXPECT_EQ(p->State(), InteractionState::Dropped) << "a release drops even a piece that cannot be dragged";
        // Making one side a std::string compares the text; two plain character pointers would
        // compare addresses.
        if (c.piece == std::string("Raised")) {
            EXPECT_EQ(p->SpriteRenderer()->sortingOrder, 2) << "back to its order";
        }
    }
}

TEST(RandomUniqueItems, DrawsWithoutRepeatsUntilTheListRunsOutAndSlipsInTheChallengesItem) {
    engine::testing::Game game(minigametest::Options());
    ChallengeManager* m = minigametest::MakeManager({Asset("A", "0", "Kitchen", Steps({"Toy_Ball"}, false))});
    engine::GameObject* go = engine::GameObject::Create("Game");
    auto* minigame = go->AddComponent<Minigame>();
    game.Step();
    // A fixed seed makes every run draw the same items, so a failure can be repeated.
    engine::Random::InitState(7);
    // Three items against the five asked for below: the first pass uses up all three, and the last
    // two places need a refill.
    const std::vector<int> list{1, 2, 3};
    {
        engine::LogCapture log;
        for (int round = 0; round < 20; ++round) {
            std::vector<int> got = minigame->RandomUniqueItems(list, 5, MinigameID::FeedBunno);
            ASSERT_EQ(got.size(), 5u);
            // A set drops repeats, so a size of 3 means that the first three draws were three
            // different items.
            EXPECT_EQ(std::set<int>(got.begin(), got.begin() + 3).size(), 3u) << "the first three all differ";
            // An item of the refill may well repeat one of the first three, as only three values
            // exist. What must hold is that the two refill draws differ from each other.
            EXPECT_NE(got[3], got[4]) << "the refill is drawn without repeats too";
        }
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "non-unique set"));
        // The draw must work on its own copy; the caller's list keeps its items and their order.
        EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    }
    {
        engine::LogCapture log;
        // With nothing to draw from, the answer is an empty list and a logged error, not two
        // default values and not an endless refill.
        EXPECT_TRUE(minigame->RandomUniqueItems(std::vector<int>{}, 2, MinigameID::FeedBunno).empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot select a random item from an empty list"));
    }
    const std::vector<std::string> foods{"Apple", "Pear", "Plum", "Fig", "Kiwi", "Lime"};
    for (int round = 0; round < 20; ++round) {
        // Carrot is not among the foods, so it can only come from the last argument, the
        // challenge's own items. A count of exactly one also rules out that it fills both places.
        auto got = minigame->RandomUniqueItems(foods, 2, MinigameID::FeedBunno, {std::string("Carrot")});
        EXPECT_EQ(std::count(got.begin(), got.end(), "Carrot"), 1) << "the open challenge's item is always offered";
    }
    // Rewarding the challenge is the only change between the two loops, so the different Carrot
    // count comes from it alone.
    m->GetChallengeByID(MinigameID::FeedBunno)->GetChallenge()->Reward();
    for (int round = 0; round < 20; ++round) {
        auto got = minigame->RandomUniqueItems(foods, 2, MinigameID::FeedBunno, {std::string("Carrot")});
        EXPECT_EQ(std::count(got.begin(), got.end(), "Carrot"), 0) << "not once the challenge is complete";
    }
}

TEST(MinigamePause, PauseStopsTimeAndSoundUnpauseBringsBothBackWhicheverPauseItWas) {
    engine::testing::Game game(minigametest::Options());
    engine::GameObject* go = engine::GameObject::Create("Game");
    auto* minigame = go->AddComponent<Minigame>();
    game.Step();
    // Two pauses followed by a single unpause: were the pauses counted, time would still stand
    // still after it.
    minigame->Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    minigame->Pause();
    minigame->Unpause();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a second pause is no deeper";
    EXPECT_FALSE(minigame->Paused);
    // The other kind of pause sets the same flag and the same time scale, and the same Unpause
    // below has to undo it.
    minigame->PauseWithMusic();
    EXPECT_TRUE(minigame->Paused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Read after the pause has begun, so the exact comparison below has no running time in it.
    float before = minigame->minigameTimer->GetTimeValue();
    // Frames still run here, but with a time scale of 0 they must add nothing to the stopwatch.
    game.StepSeconds(1.0);
    EXPECT_EQ(minigame->minigameTimer->GetTimeValue(), before) << "the stopwatch stands still";
    minigame->Unpause();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    game.StepSeconds(1.0);
    // The stopwatch goes on from its old value, neither restarted nor catching up on the paused
    // second. The tolerance allows for a few frames.
    EXPECT_NEAR(minigame->minigameTimer->GetTimeValue(), before + 1.0f, 0.05f);
}
