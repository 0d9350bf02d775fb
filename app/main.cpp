// The game's executable: parses flags, runs the game in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"

namespace {

struct Flags {
    bool headless = false;
    int frames = -1;
    std::string scene;
    std::string dataDir;
    std::string assetsDir;
};

void Usage() {
    std::puts(
        "nookery [--headless] [--frames N] [--scene NAME] [--data-dir DIR] [--assets DIR]\n"
        "  --headless      run without a window or sound on a simulated clock\n"
        "  --frames N      stop after N frames (headless runs default to 600)\n"
        "  --scene NAME    start in this scene instead of the build list's first\n"
        "  --data-dir DIR  keep saved progress in DIR\n"
        "  --assets DIR    read the game's assets from DIR");
}

bool Parse(int argc, char** argv, Flags& f) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            f.headless = true;
        } else if (a == "--frames" && value(v)) {
            try {
                f.frames = std::stoi(v);
            } catch (...) {
                return false;
            }
        } else if (a == "--scene" && value(v)) {
            f.scene = v;
        } else if (a == "--data-dir" && value(v)) {
            f.dataDir = v;
        } else if (a == "--assets" && value(v)) {
            f.assetsDir = v;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    if (!Parse(argc, argv, flags)) {
        Usage();
        return 2;
    }
    engine::AppOptions opts;
    opts.headless = true;
    opts.firstScene = flags.scene;
    opts.dataDir = flags.dataDir;
    opts.assetsDir = flags.assetsDir;
    engine::Application app(opts);
    app.Boot();
    int frames = flags.frames >= 0 ? flags.frames : 600;
    app.StepFrames(frames);
    std::printf("Ran %d frames headless; scene \"%s\", %zu objects.\n", frames,
                engine::SceneManager::GetActiveScene().name().c_str(), engine::World::Get().ObjectCount());
    return engine::Application::exitCode();
}
