// Prefab instances in scene files: descendants named by id, and overrides addressed by the prefab's own paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Game.h"

using namespace engine;
using coretest::Recorder;

namespace {

// A chain of three objects, Shell, Copy and Shelf, with references in both directions: Shell's
// target points down to id 3, and Shelf's partner points up to the Recorder of id 1. These ids
// belong to the prefab, apart from those of the scene.
const char* kShell = R"({ "objects": [
  { "id": 1, "name": "Shell", "components": [ { "type": "Recorder", "label": "shell", "target": 3 } ] },
  { "id": 2, "name": "Copy", "parent": 1 },
  { "id": 3, "name": "Shelf", "parent": 2,
    "components": [ { "type": "Recorder", "label": "shelf", "counter": 4, "partner": "#1/Recorder" } ] } ] })";

// Loads a scene with the test prefabs in a scratch assets folder.
class PrefabScene {
public:
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    PrefabScene() : dir_(std::filesystem::temp_directory_path() / ("prefab-instance-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_ / "prefabs/InstanceTest");
        std::ofstream(dir_ / "prefabs/InstanceTest/Shell.json") << kShell;
    }
    ~PrefabScene() { std::filesystem::remove_all(dir_); }
    // The resource root is shared by the whole process, so it points at the scratch folder only
    // during the load and is then put back.
    void Load(engine::testing::Game& game, const std::string& json) {
        std::string oldRoot = Resources::Root();
        Resources::SetRoot(dir_.string());
        game.LoadSceneFromText("Scene", json);
        Resources::SetRoot(oldRoot);
    }

private:
    std::filesystem::path dir_;
};

}  // namespace

// The "ids" map gives prefab descendants ids in the scene: Copy becomes 6 and Copy/Shelf becomes
// 5. Cup can then name 5 as its parent and refer to both. The first override renames Copy, yet the
// second still addresses "Copy/Shelf", the path inside the prefab.
TEST(PrefabInstances, NamedDescendantsTakeChildrenAndReferencesAndOverridesUseThePrefabsPaths) {
    engine::testing::Game game;
    PrefabScene files;
    files.Load(game, R"({ "objects": [
      { "id": 10, "prefab": "InstanceTest/Shell", "ids": { "Copy": 6, "Copy/Shelf": 5 },
        "overrides": [ { "path": "Copy", "name": "KitchenCopy" },
                       { "path": "Copy/Shelf", "components": [ { "type": "Recorder", "counter": 7 } ] } ] },
      { "id": 20, "name": "Cup", "parent": 5,
        "components": [ { "type": "Recorder", "label": "cup", "partner": "#5/Recorder", "target": 6 } ] } ] })");

    GameObject* shelf = GameObject::Find("Shell/KitchenCopy/Shelf");
    GameObject* cup = GameObject::Find("Shell/KitchenCopy/Shelf/Cup");
    ASSERT_TRUE(shelf && cup);
    auto* shelfRec = shelf->GetComponent<Recorder>();
    EXPECT_EQ(shelfRec->counter, 7);  // the override after the rename still found its object
    // The override names only the counter, so the label keeps the prefab's value.
    EXPECT_EQ(shelfRec->label, "shelf");
    // The prefab's "#1/Recorder" leads to this instance's Shell, although the scene itself gives
    // no object the id 1.
    EXPECT_EQ(shelfRec->partner.get(), GameObject::Find("Shell")->GetComponent<Recorder>());
    EXPECT_EQ(GameObject::Find("Shell")->GetComponent<Recorder>()->target.get(), shelf);
    auto* cupRec = cup->GetComponent<Recorder>();
    EXPECT_EQ(cupRec->partner.get(), shelfRec);
    // A bare id refers to the object itself, while "#5/Recorder" refers to a component on it.
    EXPECT_EQ(cupRec->target.get(), GameObject::Find("Shell/KitchenCopy"));
}

// `ids` is raw JSON pasted into the scene text, so a case can supply a value of the wrong type as
// well as a wrong path or id.
struct BadIdsCase {
    const char* name;
    const char* ids;
    const char* expectedLog;
};

class BadInstanceIds : public ::testing::TestWithParam<BadIdsCase> {};

TEST_P(BadInstanceIds, AreLoggedAndTheInstanceStillLoads) {
    engine::testing::Game game;
    PrefabScene files;
    LogCapture log;
    // Lamp holds id 5 for the clash case, and its parent 6 is not validly given to an object in
    // these cases. Other errors may therefore be logged too, so the test looks for the expected
    // line and does not count lines.
    files.Load(game, std::string(R"({ "objects": [ { "id": 10, "prefab": "InstanceTest/Shell", "ids": )") +
                         GetParam().ids + R"( }, { "id": 5, "name": "Lamp", "parent": 6 } ] })");
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().expectedLog)) << "log lacks: " << GetParam().expectedLog;
    // The bad map costs only the ids: the instance still has its full tree under the prefab's own
    // names.
    EXPECT_NE(GameObject::Find("Shell/Copy/Shelf"), nullptr);
}

// The function at the end turns each case's name into part of the test name, so names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInstanceIds,
    ::testing::Values(BadIdsCase{"NotAMap", "[6]", "\"ids\" must map prefab paths to ids"},
                      BadIdsCase{"NoSuchPath", R"({"Copy/Sofa": 6})", "\"Copy/Sofa\" is not a descendant"},
                      BadIdsCase{"TheRootItself", R"({"": 6})", "\"\" is not a descendant"},
                      BadIdsCase{"NotANumber", R"({"Copy": "six"})", "the id of \"Copy\" must be a whole number"},
                      BadIdsCase{"TakenByTheFile", R"({"Copy": 5})", "id 5 is used twice"}),
    [](const auto& info) { return std::string(info.param.name); });
