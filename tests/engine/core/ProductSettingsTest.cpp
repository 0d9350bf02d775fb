// The product's names come from the project settings and the environment prefix the game sets, not from
// the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/Environment.h"
#include "engine/base/Log.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Game.h"

namespace fs = std::filesystem;
using engine::Environment;
using engine::Resources;

namespace {
// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, because setenv and
    // unsetenv may invalidate the pointer that getenv returned. Passing nullopt removes the
    // variable for the scope.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // An empty old_ means the variable did not exist, so it is removed again instead of being left
    // set to an empty value. Nested objects for one name unwind in reverse order, so the inner one
    // puts back what the outer one had set.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // The pointer is kept without a copy, so the name must outlive the object; the callers here
    // pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

void UseProjectFile(const fs::path& root, const std::string& json) {
    fs::create_directories(root / "settings");
    // The stream is a temporary that closes at the semicolon, so the JSON is on disk before Reload
    // runs.
    std::ofstream(root / "settings" / "Project.json") << json;
    Resources::SetRoot(root.string());
    engine::ProjectSettings::Reload();
}
}  // namespace

TEST(ProductSettings, NameIdentifierAndDataFolderComeFromTheProjectFileAndVariablesFromTheGamesPrefix) {
    engine::testing::Game game;
    // The prefix outlives this test's own changes, so it is saved here and put back at the end.
    const std::string gamePrefix = Environment::Prefix();
    fs::path tmp = game.dataDir();
    UseProjectFile(tmp / "assets", R"({"productName": "Fox Den", "identifier": "org.example.foxden",
                                       "dataFolder": "fox-den"})");
    EXPECT_EQ(engine::Application::productName(), "Fox Den");
    EXPECT_EQ(engine::Application::identifier(), "org.example.foxden");

    ScopedEnv xdg("XDG_DATA_HOME", (tmp / "xdg").string());
    ScopedEnv dataDir("FOXDEN_DATA_DIR", (tmp / "elsewhere").string());
    Environment::SetPrefix("");
    Resources::SetPersistentDataPath("");
    EXPECT_EQ(fs::path(Resources::persistentDataPath()), tmp / "xdg" / "fox-den") << "no prefix: no variables";
    Environment::SetPrefix("FOXDEN_");
    Resources::SetPersistentDataPath("");
    // With the prefix set, FOXDEN_DATA_DIR wins over the XDG folder joined with the project's data
    // folder.
    EXPECT_EQ(fs::path(Resources::persistentDataPath()), tmp / "elsewhere");

    {
        // While the variable is set it would decide the path, as just shown, and the bad
        // dataFolder would not show in the result.
        ScopedEnv unset("FOXDEN_DATA_DIR", std::nullopt);
        engine::LogCapture log;
        UseProjectFile(tmp / "assets2", R"({"productName": "Fox Den", "dataFolder": "../up"})");
        Resources::SetPersistentDataPath("");
        EXPECT_EQ(fs::path(Resources::persistentDataPath()), tmp / "xdg" / "untitled");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"dataFolder\" must be one folder name"));
    }
    Environment::SetPrefix(gamePrefix);
    engine::ProjectSettings::Reload();
}
