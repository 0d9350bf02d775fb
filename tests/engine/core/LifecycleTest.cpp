/*
 * Drives whole scenes and single objects through the frame loop and checks the order and number of
 * lifecycle calls. Recorder components write to one shared journal, which the tests clear before
 * the part they examine. Loading wakes the active objects at once, while Start and Update wait for
 * a step. Fixed steps depend on accumulated scaled time and not on the number of frames. The last
 * test covers the ordering of startup hooks by their dependencies.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/testing/Game.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {
// B is a child of A, to show how a parent's state reaches its children. Off starts inactive and
// must stay out of the journal, and Spawner creates another object from its Start.
const char* kTwoObjects = R"({ "objects": [
  { "id": 1, "name": "A", "components": [ { "type": "Recorder", "label": "a" } ] },
  { "id": 2, "name": "B", "parent": 1, "components": [ { "type": "Recorder", "label": "b" } ] },
  { "id": 3, "name": "Off", "active": false, "components": [ { "type": "Recorder", "label": "off" } ] },
  { "id": 4, "name": "Spawn", "components": [ { "type": "Spawner" } ] } ] })";
}

TEST(Lifecycle, SceneLoadWakesAllThenRaisesLoadedThenStartsBeforeFirstUpdate) {
    engine::testing::Game game;
    Journal().clear();
    // Added before the load, so the journal shows where the event falls among the wake calls.
    SceneManager::sceneLoaded.Add([](Scene s, LoadSceneMode) { Journal().push_back("loaded:" + s.name()); });
    game.LoadSceneFromText("Two", kTwoObjects);
    std::vector<std::string> expectBeforeFrame = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "loaded:Two"};
    EXPECT_EQ(Journal(), expectBeforeFrame);

    game.Step();
    // Starts come first, the spawned object starts in the same frame, then the updates.
    std::vector<std::string> expect = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "loaded:Two",
                                       "a.Start", "b.Start", "Spawner.Start", "Spawned.Awake",
                                       "Spawned.OnEnable", "spawned.Start", "a.Update", "b.Update",
                                       "spawned.Update"};
    EXPECT_EQ(Journal(), expect);
}

TEST(Lifecycle, InactiveObjectWakesWhenActivatedAndDisableStopsUpdates) {
    engine::testing::Game game;
    game.LoadSceneFromText("Two", kTwoObjects);
    game.Step();
    GameObject* off = GameObject::Find("Off");
    EXPECT_EQ(off, nullptr) << "Find skips inactive objects";
    auto* rec = game.Find<Recorder>(true);
    ASSERT_NE(rec, nullptr);
    Recorder* offRec = nullptr;
    // Chosen by label, so the test does not depend on the order in which recorders are found.
    for (auto* r : game.FindAll<Recorder>(true))
        if (r->label == "off") offRec = r;
    ASSERT_NE(offRec, nullptr);
    Journal().clear();
    // The object did not wake with the scene, so its first activation brings Awake as well as
    // OnEnable, both before SetActive returns.
    offRec->gameObject()->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
    game.Step();
    EXPECT_EQ(offRec->updates, 1);
    offRec->SetEnabled(false);
    game.StepFrames(3);
    EXPECT_EQ(offRec->updates, 1);
    offRec->SetEnabled(true);
    game.Step();
    EXPECT_EQ(offRec->updates, 2);
    // Deactivating a parent disables its children.
    Journal().clear();
    // One call on the parent reaches both recorders, the parent's before the child's.
    GameObject::Find("A")->SetActive(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
}

TEST(Lifecycle, FixedStepsFollowTimeScale) {
    engine::testing::Game game;
    auto* go = GameObject::Create("Ticker");
    auto* r = go->AddComponent<Recorder>();
    game.StepFrames(50, 0.02);  // one second of 0.02 s frames
    EXPECT_EQ(r->fixedUpdates, 50);
    // With scaled time standing still, another 50 frames add nothing to the time that fixed steps
    // are taken from.
    Time::SetTimeScale(0);
    game.StepFrames(50, 0.02);
    EXPECT_EQ(r->fixedUpdates, 50) << "no fixed steps at time scale 0";
    Time::SetTimeScale(1);
    game.StepFrames(10, 1.0 / 60.0);
    EXPECT_EQ(r->fixedUpdates, 58);  // 10/60 s = 8.33 steps
    // About 0.0567 s is available, which is 2.8 steps of 0.02 s: two run, taking the count from 58
    // to 60.
    game.Step(0.05);                 // several steps in one frame (0.05 + the 0.0067 left over)
    EXPECT_EQ(r->fixedUpdates, 60);
}

TEST(StartupHooks, RunInDeclaredOrder) {
    static std::vector<std::string> ran;
    // Registered as C, A, B, while the dependencies ask for B, C, A. Neither registration order
    // nor name order could pass by chance.
    StartupHooks::Register({"test.C", StartupPhase::AfterSceneLoad, {"test.B"}, [] { ran.push_back("C"); }});
    StartupHooks::Register({"test.A", StartupPhase::AfterSceneLoad, {"test.C"}, [] { ran.push_back("A"); }});
    StartupHooks::Register({"test.B", StartupPhase::AfterSceneLoad, {}, [] { ran.push_back("B"); }});
    auto order = StartupHooks::Order(StartupPhase::AfterSceneLoad);
    std::vector<std::string> mine;
    // The program may have hooks of its own in this phase, so only names starting with the test
    // prefix are kept.
    for (auto& n : order)
        if (n.rfind("test.", 0) == 0) mine.push_back(n);
    EXPECT_EQ(mine, (std::vector<std::string>{"test.B", "test.C", "test.A"}));
}
