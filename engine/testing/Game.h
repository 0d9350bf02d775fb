#pragma once
// The headless harness for tests: an application on a simulated clock with assets from assets/,
// scenes loaded by name, frames stepped by hand, and lookups of what a player would see.
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/StartupHooks.h"
#include "engine/app/Time.h"
#include "engine/object/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {

struct GameOptions {
    bool runStartupHooks = false;  // the game's own hooks (preferences, audio) only when a test asks
    std::string dataDir;           // empty: a fresh temporary folder, removed afterwards
    double frameTime = 1.0 / 60.0;
    int sceneLoadFrames = 1;
    bool loadFirstScene = false;  // the build list's first scene at boot, as the game starts
};

class Game {
public:
    explicit Game(GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Application& app() { return *app_; }
    const std::string& dataDir() const { return dataDir_; }

    // Loads a scene at once (as the first scene would be) and runs the start-up hooks if asked.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // A scene from JSON text, registered under `name` and loaded.
    void LoadSceneFromText(const std::string& name, const std::string& json,
                           LoadSceneMode mode = LoadSceneMode::Single);
    void Step(double dt = -1);
    void StepFrames(int frames, double dt = -1);
    void StepSeconds(double seconds, double dt = -1);
    // Steps until the condition holds (true) or `maxFrames` passed (false).
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);

    template <class T>
    T* Find(bool includeInactive = false) {
        return FindObjectOfType<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) {
        return FindObjectsOfType<T>(includeInactive);
    }
    GameObject* FindObject(const std::string& nameOrPath) { return GameObject::Find(nameOrPath); }

private:
    GameOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<Application> app_;
};

}  // namespace engine::testing
