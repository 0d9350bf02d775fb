/*
 * Boots a headless application for a test and advances it by hand. The constructor settles the
 * data folder and boots; StepFrames, StepSeconds and StepUntil then all advance through Step,
 * where a negative dt selects the configured frame time. The destructor takes the application down
 * before deleting a folder it made itself.
 */
#include "engine/testing/Game.h"

#include <cstdlib>
#include <filesystem>

#include "engine/app/Time.h"
#include "engine/resources/Resources.h"

namespace engine::testing {

Game::Game(GameOptions options) : options_(std::move(options)) {
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "nookery-test-XXXXXX").string();
        // mkdtemp rewrites the X's in place, hence the mutable string. If it fails, dataDir_ stays
        // empty and the destructor removes nothing.
        if (char* d = mkdtemp(tmpl.data())) {
            dataDir_ = d;
            ownsDataDir_ = true;
        }
    }
    AppOptions o;
    o.headless = true;
    o.dataDir = dataDir_;
    o.loadFirstScene = options_.loadFirstScene;
    o.runStartupHooks = options_.runStartupHooks;
    app_ = std::make_unique<Application>(o);
    SceneManager::SetLoadFrames(options_.sceneLoadFrames);
    app_->Boot();
}

Game::~Game() {
    app_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void Game::LoadScene(const std::string& name, LoadSceneMode mode) { SceneManager::LoadScene(name, mode); }

void Game::LoadSceneFromText(const std::string& name, const std::string& json, LoadSceneMode mode) {
    SceneManager::RegisterSceneSource(name, json);
    SceneManager::LoadScene(name, mode);
}

void Game::Step(double dt) { app_->Step(dt < 0 ? options_.frameTime : dt); }

void Game::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Game::StepSeconds(double seconds, double dt) {
    double step = dt < 0 ? options_.frameTime : dt;
    // The small slack keeps rounding in the summed clock from costing an extra frame.
    double end = Time::realtimeSinceStartup() + seconds - 1e-9;
    while (Time::realtimeSinceStartup() < end) Step(step);
}

bool Game::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    // Checks the result of the last step too; with maxFrames at 0 this is the one check.
    return condition();
}

}  // namespace engine::testing
