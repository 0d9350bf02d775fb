#pragma once
// The application: owns the world of objects and the engine's services, boots the game (start-up hooks,
// first scene) and runs frames, on a real clock (the window's loop) or a simulated one (tests, --headless).
//
// Frame order: input → scene and asset loads → fixed steps (FixedUpdate, physics, contacts) → Update →
// delayed calls and routines → tweens and animators → LateUpdate → render → end-of-frame routines →
// deferred destroys.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/object/Event.h"

namespace engine {

class World;

struct AppOptions {
    bool headless = true;
    std::string assetsDir;    // empty: the default assets folder
    std::string dataDir;      // empty: the default user data folder
    std::string firstScene;   // empty: build index 0
    int screenWidth = 0;      // the screen (window or headless frame) in pixels; 0: the default 1280x720
    int screenHeight = 0;
    bool loadFirstScene = true;
    bool runStartupHooks = true;
    std::string version = "1.0.0";
    uint32_t randomSeed = 20261226;
};

enum class FramePhase { Input, Early, FixedStep, PreUpdate, PostRoutines, PostLateUpdate, Render, EndOfFrame };

// Base of the engine's per-application services (physics world, renderer, audio device, ...).
class Service {
public:
    virtual ~Service() = default;
};

class Application {
public:
    explicit Application(AppOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();
    const AppOptions& options() const { return options_; }

    // Start-up hooks before the first scene, the first scene, the hooks after it. False (logged, and a quit
    // with kExitBrokenBuildList) when the first scene is to come from a build list that is unusable.
    bool Boot();
    static constexpr int kExitBrokenBuildList = 3;
    // One frame that took `realDelta` seconds of real time.
    void Step(double realDelta = 1.0 / 60.0);
    void StepFrames(int frames, double realDelta = 1.0 / 60.0);
    // Sends the quit callbacks once (also done by the destructor).
    void Shutdown();

    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    static void SetFocus(bool focused);
    static void SetPaused(bool paused);
    static bool isFocused();
    static bool isPlaying();
    static bool isEditor() { return false; }
    static std::string version();
    // From the project settings (assets/settings/Project.json).
    static std::string productName();
    static std::string identifier();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Modules hook their work into the frame. Hooks of a phase run by `order`, then by adding order.
    static int AddFrameHook(FramePhase phase, int order, std::function<void()> fn);
    static void RemoveFrameHook(int id);

    static inline Event<> quitting;
    static inline Event<bool> focusChanged;

    // The application's instance of a service, made on first use and destroyed with the application
    // (in reverse order of making).
    template <class T>
    static T& GetService() {
        static_assert(std::is_base_of_v<Service, T>);
        if (Service* s = FindService(typeid(T))) return static_cast<T&>(*s);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddService(typeid(T), std::move(owned));
        return ref;
    }
    template <class T>
    static T* TryGetService() {
        return static_cast<T*>(FindService(typeid(T)));
    }

private:
    static Service* FindService(std::type_index t);
    static void AddService(std::type_index t, std::unique_ptr<Service> s);
    void RunHooks(FramePhase phase);

    AppOptions options_;
    std::unique_ptr<World> world_;
    bool booted_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
