// Feeds arbitrary bytes to the scene and data-asset readers: they must log and go on, never crash.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"

// Each input gets its own Application, with no first scene or startup hooks, so that only the
// input's objects are built.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static initialiser runs once per process, so later inputs skip it.
    static bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::AppOptions o;
    o.loadFirstScene = false;
    o.runStartupHooks = false;
    engine::Application app(o);
    auto doc = engine::Resources::ParseJson(text, "<fuzz>");
    if (doc) {
        auto roots = engine::SceneLoader::Build(*doc, "<fuzz>", false);
        auto& w = engine::World::Get();
        int scene = w.ActiveSceneHandle();
        // Every root is committed before the first is activated.
        for (auto* r : roots) w.Commit(r, scene);
        for (auto* r : roots) w.ActivateTree(r);
        app.StepFrames(2);
    }
    // The asset reader gets the same text even when it did not parse as a scene.
    engine::Resources::LoadAssetFromText("Fuzz/Asset", text);
    return 0;
}
