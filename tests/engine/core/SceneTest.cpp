/*
 * Loads scenes from JSON text and checks what ends up in the world: resolved references, active
 * scene, event order, persistence across loads and the log messages for bad input. Scene text
 * reaches the engine either directly through the Game helper or by being registered under a name
 * that SceneManager later loads. Asynchronous operations move forward as the test steps frames, so
 * the checks sit on both sides of the frame in which a load completes. Asset loading is tested in
 * the same way, with a failure that can be set for a chosen path.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Game.h"

using namespace engine;
using coretest::Recorder;

namespace {
// Ids are local to this text. "#2/Recorder" points at a component of object 2, while the bare 2 in
// "target" points at the object itself. The room refers to the chair before the chair is defined,
// so references have to be resolved after the objects exist.
const char* kRoom = R"({ "objects": [
  { "id": 1, "name": "Room", "components": [ { "type": "Recorder", "label": "room", "partner": "#2/Recorder",
                                                 "target": 2 } ] },
  { "id": 2, "name": "Chair", "parent": 1, "position": [1, 2], "rotation": 90, "scale": 2,
    "components": [ { "type": "SpecialRecorder", "label": "chair", "extra": 1.5 } ] } ] })";
const char* kGame = R"({ "objects": [ { "name": "Minigame", "components": [ { "type": "Recorder", "label": "mg" } ] } ] })";

class Loader : public Behaviour {
    ENGINE_OBJECT_INLINE(Loader, Behaviour)
public:
    void Update() override {
        // The flag limits the request to the first update; without it each later update would ask
        // for the scene again.
        if (!done) SceneManager::LoadScene("Minigame");
        done = true;
        sawIt = GameObject::Find("Minigame") != nullptr;
    }
    bool done = false, sawIt = false;
};

class Keeper : public Behaviour {
    ENGINE_OBJECT_INLINE(Keeper, Behaviour)
public:
    // The call is made in Awake, so the object is already marked as persistent when AddComponent
    // returns and before a later load can remove it.
    void Awake() override { DontDestroyOnLoad(gameObject()); }
};
}  // namespace

TEST(Scenes, FileReferencesResolveToObjectsAndComponents) {
    engine::testing::Game game;
    game.LoadSceneFromText("Room", kRoom);
    auto* room = GameObject::Find("Room")->GetComponent<Recorder>();
    auto* chair = GameObject::Find("Room/Chair");
    ASSERT_TRUE(room && chair);
    // The chair holds a SpecialRecorder, so this also shows that a reference naming the base type
    // accepts a derived component.
    EXPECT_EQ(room->partner.get(), chair->GetComponent<Recorder>());
    EXPECT_EQ(room->target.get(), chair);
    // The single number 2 in the text is spread over all three axes.
    EXPECT_EQ(chair->transform()->localScale(), (Vector3{2, 2, 2}));
    // A single rotation number turns the object about z, in degrees.
    EXPECT_NEAR(chair->transform()->localEulerAngles().z, 90.0f, 1e-3);
    EXPECT_FLOAT_EQ(chair->GetComponent<coretest::SpecialRecorder>()->extra, 1.5f);
}

TEST(Scenes, AsyncAdditiveLoadAndUnloadWithPersistentObjects) {
    // Loads take three frames here, so two steps leave the operation unfinished and the third
    // completes it.
    engine::testing::Game game({.sceneLoadFrames = 3});
    game.LoadSceneFromText("Room", kRoom);
    GameObject::Create("Manager")->AddComponent<Keeper>();
    SceneManager::RegisterSceneSource("Minigame", kGame);
    std::vector<std::string> events;
    // The handlers are added after the room was loaded, so that first load is absent from the
    // expected events.
    SceneManager::sceneLoaded.Add([&](Scene s, LoadSceneMode m) {
        events.push_back("loaded " + s.name() + (m == LoadSceneMode::Additive ? " additive" : ""));
    });
    SceneManager::sceneUnloaded.Add([&](Scene s) { events.push_back("unloaded " + s.name()); });

    auto op = SceneManager::LoadSceneAsync("Minigame", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    game.StepFrames(2);
    EXPECT_FALSE(op->isDone());
    game.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Room") << "an additive load keeps the active scene";
    EXPECT_NE(GameObject::Find("Minigame"), nullptr);

    auto un = SceneManager::UnloadSceneAsync("Minigame");
    ASSERT_TRUE(un);
    game.StepFrames(3);
    EXPECT_TRUE(un->isDone());
    EXPECT_EQ(GameObject::Find("Minigame"), nullptr);
    // Unloading the added scene must leave the objects of the other scene alone.
    EXPECT_NE(GameObject::Find("Room"), nullptr);

    // A single load replaces the room but keeps the persistent manager.
    auto single = SceneManager::LoadSceneAsync("Minigame");
    game.StepFrames(3);
    EXPECT_TRUE(single->isDone());
    EXPECT_EQ(GameObject::Find("Room"), nullptr);
    EXPECT_NE(GameObject::Find("Manager"), nullptr);
    // The last two entries fix the order of a single load: the old scene is reported as unloaded
    // before the new one is reported as loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Minigame additive", "unloaded Minigame", "unloaded Room",
                                                "loaded Minigame"}));
}

TEST(Scenes, LoadInsideAFrameHappensAtTheNextFrame) {
    engine::testing::Game game;
    SceneManager::RegisterSceneSource("Minigame", kGame);
    GameObject::Create("L")->AddComponent<Loader>();
    // The request is made during this frame's update, and the scene must not appear while the
    // frame is still running; the second step brings it in.
    game.Step();
    EXPECT_EQ(GameObject::Find("Minigame"), nullptr);
    game.Step();
    EXPECT_NE(GameObject::Find("Minigame"), nullptr);
}

struct BadInputCase {
    // This becomes the last part of the test's name, so it must be unique in the list and hold
    // just letters, digits or underscores.
    const char* name;
    const char* json;
    const char* expectedLog;
};

class BadSceneInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadSceneInput, IsLoggedAndSkippedWithoutCrashing) {
    engine::testing::Game game;
    // Capture starts before the load because the messages are logged while the text is being read.
    LogCapture log;
    game.LoadSceneFromText("Bad", GetParam().json);
    game.StepFrames(2);
    EXPECT_TRUE(log.Contains(GetParam().expectedLog)) << "log lacks: " << GetParam().expectedLog;
    // Even text that cannot be parsed leaves an active scene with the requested name, so a bad
    // file does not abort the switch.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Bad");
}

// The cases break different stages: parsing, the top-level shape, a component type, a field's
// value, a reference, the hierarchy and a named layer. The function at the end turns each case's
// name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneInput,
    ::testing::Values(
        BadInputCase{"NotJson", "{ \"objects\": [ ", "not valid JSON"},
        BadInputCase{"NoObjects", "[1, 2]", "\"objects\" list"},
        BadInputCase{"UnknownType", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
                     "object \"X\": unknown component type \"Nope\""},
        BadInputCase{"WrongFieldType",
                     R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "counter": "many"}]}]})",
                     "object \"X\" field Recorder.counter: expected a whole number"},
        BadInputCase{"DanglingRef",
                     R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "partner": "#42"}]}]})",
                     "reference to object 42, which is not in this file"},
        BadInputCase{"ParentLoop",
                     R"({"objects": [{"id": 1, "parent": 2, "name": "A"}, {"id": 2, "parent": 1, "name": "B"}]})",
                     "would make a loop"},
        BadInputCase{"BadEnum", R"({"objects": [{"name": "X", "layer": "Nowhere"}]})", "unknown layer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Resources, AsyncLoadCompletesNextFrameAndCanBeMadeToFail) {
    engine::testing::Game game;
    Resources::LoadAssetFromText("Tests/Box", R"({"type": "FruitBox"})");
    auto ok = LoadAssetAsync<coretest::FruitBox>("Tests/Box");
    // The asset already exists in memory, yet the load still reports unfinished until a frame
    // passes, so callers meet the same timing for cached and uncached assets.
    EXPECT_FALSE(ok.IsDone());
    game.Step();
    EXPECT_TRUE(ok.IsDone());
    EXPECT_EQ(ok.Status(), AsyncStatus::Succeeded);
    EXPECT_NE(ok.Result(), nullptr);

    // The failure is set before the load begins, and its text comes back unchanged as the
    // operation's error.
    Resources::SetLoadFailure("Tests/Other", "disk on fire");
    auto bad = LoadAssetAsync<coretest::FruitBox>("Tests/Other");
    game.Step();
    EXPECT_EQ(bad.Status(), AsyncStatus::Failed);
    EXPECT_EQ(bad.OperationException(), "disk on fire");
    EXPECT_EQ(bad.Result(), nullptr);
}

TEST(Scenes, BuildListEntriesArePathsAndNamesAreTheirLastPart) {
    engine::testing::Game game;
    SceneManager::SetBuildList({"Splash", "Rooms/Kitchen"});
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(1), "Kitchen");
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Kitchen"), 1);
    // The source is registered under the short name, while the path and build index checked below
    // come from the "Rooms/Kitchen" entry of the build list.
    SceneManager::RegisterSceneSource("Kitchen", R"({"objects": []})");
    game.LoadScene("Kitchen");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Kitchen");
    EXPECT_NE(SceneManager::GetActiveScene().path().find("Rooms"), std::string::npos);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}
