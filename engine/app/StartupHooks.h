#pragma once
// Static functions the application runs once at start-up, before the first scene loads or after it,
// in a declared order (a hook may name the hooks it must follow).
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class StartupPhase { BeforeSceneLoad, AfterSceneLoad };

struct StartupHook {
    std::string name;
    StartupPhase phase = StartupPhase::BeforeSceneLoad;
    std::vector<std::string> after;
    std::function<void()> run;
};

class StartupHooks {
public:
    static bool Register(StartupHook hook);
    // Runs the phase's hooks, each once, dependencies first, otherwise in name order.
    static void Run(StartupPhase phase);
    static std::vector<std::string> Order(StartupPhase phase);  // the order Run uses
};

}  // namespace engine

// ENGINE_STARTUP_HOOK("QFPlayerPrefs.Init", engine::StartupPhase::BeforeSceneLoad, {}, [] { ... })
#define ENGINE_STARTUP_HOOK(name, phase, after, ...)                             \
    static const bool ENGINE_PP_CAT(engine_hook_, __LINE__) =                    \
        ::engine::StartupHooks::Register({name, phase, after, __VA_ARGS__});
#ifndef ENGINE_PP_CAT
#define ENGINE_PP_CAT2(a, b) a##b
#define ENGINE_PP_CAT(a, b) ENGINE_PP_CAT2(a, b)
#endif
