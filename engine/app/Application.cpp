/*
 * Runs the game's life from construction through Boot and repeated Step calls to teardown. What
 * the static calls need (the current application, quit flag, focus, frame hooks, services) sits in
 * one process-wide AppState reached through S(), while the World belongs to the Application
 * object. Each Step walks a fixed sequence of world passes and routine ticks, with the hooks of
 * each FramePhase run between them. Quit just sets a flag; the caller's loop, or StepFrames, has
 * to look at it.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <map>

#include "engine/app/Platform.h"
#include "engine/app/Screen.h"
#include "engine/app/StartupHooks.h"
#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/World.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
};

struct AppState {
    Application* current = nullptr;
    bool quit = false;
    int exitCode = 0;
    bool focused = true;
    bool paused = false;
    int targetFps = -1;
    std::vector<Hook> hooks;
    int nextHook = 1;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services;
};
// Built on first use, so static initialisers in other files can add hooks before main starts.
AppState& S() {
    static AppState s;
    return s;
}

}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {
    if (S().current) Log::Error("A second Application was made while one is running; it takes over");
    S().current = this;
    // This state outlives an Application, so a quit left by an earlier one must be cleared or
    // StepFrames would run nothing.
    S().quit = false;
    S().exitCode = 0;
    S().focused = true;
    S().paused = false;
    Time::Reset();
    if (options_.screenWidth > 0 && options_.screenHeight > 0)
        Screen::SetSize(options_.screenWidth, options_.screenHeight);
    if (!options_.assetsDir.empty()) Resources::SetRoot(options_.assetsDir);
    if (!options_.dataDir.empty()) Resources::SetPersistentDataPath(options_.dataDir);
    world_ = std::make_unique<World>();
    Random::InitState(options_.randomSeed);
}

Application::~Application() {
    Shutdown();
    world_->DestroyEverything();
    // Services go after the objects (components unregister from them as they are destroyed).
    auto& svc = S().services;
    // Last made goes first. Each service leaves the list before it is destroyed, so a lookup from
    // its destructor does not find the dying one, and one added meanwhile is still picked up by
    // the loop.
    while (!svc.empty()) {
        auto s = std::move(svc.back().second);
        svc.pop_back();
        s.reset();
    }
    world_.reset();
    S().hooks.clear();
    SceneManager::Reset();
    AssetReference::AsyncLoads::Clear();
    Resources::Reset();
    ProjectSettings::Reload();
    Screen::Reset();
    Time::Reset();
    // The events are static: subscribers left in them would be called by the next application.
    quitting.Clear();
    focusChanged.Clear();
    // An application that has been taken over must not clear its successor.
    if (S().current == this) S().current = nullptr;
}

Application* Application::Current() { return S().current; }

bool Application::Boot() {
    if (booted_) return !quitRequested();
    booted_ = true;
    // Without a usable build list the game has no way forward (splash, main scene, rooms by index).
    if (options_.loadFirstScene && !SceneManager::BuildListProblem().empty()) {
        Log::Error("The game cannot start: " + SceneManager::BuildListProblem());
        Quit(kExitBrokenBuildList);
        return false;
    }
    if (options_.runStartupHooks) StartupHooks::Run(StartupPhase::BeforeSceneLoad);
    if (options_.loadFirstScene) {
        if (!options_.firstScene.empty())
            SceneManager::LoadScene(options_.firstScene);
        else if (SceneManager::sceneCountInBuildSettings() > 0)
            SceneManager::LoadScene(0);
        else
            Log::Warning("The build list is empty; no scene to start with");
    }
    if (options_.runStartupHooks) StartupHooks::Run(StartupPhase::AfterSceneLoad);
    return true;
}

void Application::RunHooks(FramePhase phase) {
    // The copy keeps the loop valid while hooks add or remove hooks; one added now waits for the
    // phase's next run.
    std::vector<Hook> list;
    for (auto& h : S().hooks)
        if (h.phase == phase) list.push_back(h);
    // Stable, so equal orders keep adding order: hooks added with orders 5, 0, 5 run as second,
    // first, third.
    std::stable_sort(list.begin(), list.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
    for (auto& h : list) {
        // A hook removed by an earlier one this frame does not run.
        bool present = std::any_of(S().hooks.begin(), S().hooks.end(), [&](const Hook& x) { return x.id == h.id; });
        if (present) World::SafeCall(nullptr, "frame hook", h.fn);
    }
}

void Application::Step(double realDelta) {
    World& w = *world_;
    RoutineScheduler& routines = RoutineScheduler::Get();
    Time::SetInFrame(true);
    Time::BeginFrame(realDelta);
    RunHooks(FramePhase::Input);
    SceneManager::ProcessPending();
    AssetReference::AsyncLoads::Process();
    RunHooks(FramePhase::Early);
    w.RunPendingStarts();
    // Runs zero or more times, depending on the time saved up; until it ends Time::deltaTime()
    // returns the fixed step.
    while (Time::NextFixedStep()) {
        w.RunPendingStarts();
        w.RunFixedUpdate();
        RunHooks(FramePhase::FixedStep);
        routines.Tick(RoutineScheduler::Phase::FixedStep);
    }
    Time::EndFixedSteps();
    w.RunPendingStarts();
    RunHooks(FramePhase::PreUpdate);
    w.RunUpdate();
    w.RunInvokes();
    routines.Tick(RoutineScheduler::Phase::Update);
    RunHooks(FramePhase::PostRoutines);
    w.RunLateUpdate();
    RunHooks(FramePhase::PostLateUpdate);
    RunHooks(FramePhase::Render);
    routines.Tick(RoutineScheduler::Phase::EndOfFrame);
    RunHooks(FramePhase::EndOfFrame);
    // Destroys come last, so objects marked during the frame last through rendering and the
    // end-of-frame hooks.
    w.ProcessDestroys();
    w.CollectGarbage();
    Time::SetInFrame(false);
}

void Application::StepFrames(int frames, double realDelta) {
    // A Quit during a frame lets that frame finish and drops the rest.
    for (int i = 0; i < frames && !S().quit; ++i) Step(realDelta);
}

void Application::Shutdown() {
    if (shutDown_) return;
    // Set before the callbacks, so a quit handler that calls Shutdown gets straight back.
    shutDown_ = true;
    world_->SendApplicationQuit();
    quitting.Invoke();
}

void Application::Quit(int exitCode) {
    S().quit = true;
    S().exitCode = exitCode;
}
bool Application::quitRequested() { return S().quit; }
int Application::exitCode() { return S().exitCode; }

void Application::SetFocus(bool focused) {
    // Only a real change is announced, and the new value is stored first, so handlers asking
    // isFocused() see it.
    if (S().focused == focused) return;
    S().focused = focused;
    if (World* w = World::TryGet()) w->SendApplicationFocus(focused);
    focusChanged.Invoke(focused);
}

void Application::SetPaused(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    if (World* w = World::TryGet()) w->SendApplicationPause(paused);
}

bool Application::isFocused() { return S().focused; }
bool Application::isPlaying() { return S().current != nullptr; }
std::string Application::productName() { return ProjectSettings::Get().productName; }
std::string Application::identifier() { return ProjectSettings::Get().identifier; }

std::string Application::version() { return S().current ? S().current->options_.version : "1.0.0"; }
int Application::targetFrameRate() { return S().targetFps; }
void Application::SetTargetFrameRate(int fps) { S().targetFps = fps; }

int Application::AddFrameHook(FramePhase phase, int order, std::function<void()> fn) {
    // Ids start at 1 and go on counting when the hooks are cleared, so an old id does not match a
    // later hook.
    int id = S().nextHook++;
    S().hooks.push_back({id, phase, order, std::move(fn)});
    return id;
}

void Application::RemoveFrameHook(int id) {
    std::erase_if(S().hooks, [&](const Hook& h) { return h.id == id; });
}

Service* Application::FindService(std::type_index t) {
    for (auto& [k, s] : S().services)
        if (k == t) return s.get();
    return nullptr;
}

void Application::AddService(std::type_index t, std::unique_ptr<Service> s) {
    // GetService builds the service before adding it. One first fetched inside its constructor
    // therefore lands earlier in the list and is destroyed later, so it is still there for the
    // destructor.
    S().services.emplace_back(t, std::move(s));
}

}  // namespace engine
