/*
 * Boots an Application on a temporary assets folder and checks how the scene build list decides
 * the start. Each broken list must make Boot fail, request a quit with the matching exit code, and
 * leave a reason in both SceneManager and the log. A good list must boot into the first scene it
 * names. The quit flag and exit code are read through static calls, so they are checked right
 * after each boot.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An assets folder holding one good scene and the given build list (none when `buildList` is null).
fs::path MakeAssets(const char* buildList) {
    // mkdtemp creates the folder and writes the final name over the X characters, so it needs a
    // writable buffer and not a literal.
    std::string t = (fs::temp_directory_path() / "buildlist-test-XXXXXX").string();
    fs::path root = mkdtemp(t.data());
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Start.json") << R"({ "objects": [ { "name": "Hello" } ] })";
    if (buildList) std::ofstream(root / "scenes" / "build.json") << buildList;
    return root;
}

// One unusable list; `says` is a fragment that the reported problem must contain.
struct BrokenList {
    const char* label;
    const char* text;  // null: no file
    const char* says;
};

}  // namespace

TEST(BuildList, AnUnusableListStopsTheStartWithAReasonAndAnExitCode) {
    const BrokenList cases[] = {
        {"missing", nullptr, "missing"},
        {"not JSON", "{ \"scenes\": [\"Start\"", "not valid JSON"},
        {"wrong shape", "[\"Start\"]", "expected {\"scenes\""},
        {"entry not a name", "{ \"scenes\": [\"Start\", 7] }", "entry 1 is not a scene name"},
        {"scene without a file", "{ \"scenes\": [\"Start\", \"Nowhere\"] }", "\"Nowhere\" has no file"},
        {"empty", "{ \"scenes\": [] }", "names no scene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::path root = MakeAssets(c.text);
        LogCapture log;
        {
            // The inner scope destroys the application before its assets folder is removed, while
            // the log capture outlives both boot and shutdown.
            AppOptions o;
            o.assetsDir = root.string();
            o.runStartupHooks = false;
            Application app(o);
            EXPECT_FALSE(app.Boot());
            EXPECT_TRUE(Application::quitRequested());
            EXPECT_EQ(Application::exitCode(), Application::kExitBrokenBuildList);
            EXPECT_NE(SceneManager::BuildListProblem().find(c.says), std::string::npos)
                << SceneManager::BuildListProblem();
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, "The game cannot start"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "build.json"));
        fs::remove_all(root);
    }
}

TEST(BuildList, AGoodListBootsIntoItsFirstScene) {
    fs::path root = MakeAssets("{ \"scenes\": [\"Start\"] }");
    {
        AppOptions o;
        o.assetsDir = root.string();
        o.runStartupHooks = false;
        Application app(o);
        EXPECT_TRUE(app.Boot());
        // After a failed boot in the same process, this also shows that the earlier quit request
        // does not carry over.
        EXPECT_FALSE(Application::quitRequested());
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    }
    fs::remove_all(root);
}
