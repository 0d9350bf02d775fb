// The game's executable: parses flags, runs the game in a window or headless.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/Platform.h"
#include "engine/base/Environment.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/art/Png.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplayer.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"

namespace {

// Turns the command line into engine options and drives one Application through one of three
// loops: real-time window frames, a replay stepped until its file ends, or a set number of
// headless frames. Parse fills a Flags, from which main builds the AppOptions, chooses the
// renderer and starts the recorder and replayer, all before Boot. In a window, RunWindow polls
// before each Step, and Route turns what it gets into queued input, focus changes or a quit
// request. The screenshot needs the live application, so it is taken after the loop and before
// Shutdown.
struct Flags {
    bool headless = false;
    bool development = false;
    // Negative means no limit was given: a window runs until quit, a replay until its file ends,
    // and a plain headless run takes 600. Zero is a real limit and runs no frames in the main
    // loop.
    int frames = -1;
    std::string scene;
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;
    std::string record;
    std::string replay;
    int width = 0, height = 0;
};

// "WxH" with both sides from 16 to 16384 pixels.
bool ParseSize(const std::string& text, int& w, int& h) {
    char x = 0;
    char rest = 0;
    // The count must be exactly 3: "1024x768" fills w, x and h, "1024" fills only w, and
    // "1024x768p" also fills rest and is refused. Both outputs may already be written when this
    // returns false.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    return w >= 16 && h >= 16 && w <= 16384 && h <= 16384;
}

void Usage() {
    std::puts(
        "nookery [--headless] [--frames N] [--scene NAME] [--screenshot FILE.png] [--record FILE] [--replay FILE]\n"
        "        [--size WxH] [--data-dir DIR] [--assets DIR] [--development]\n"
        "  --headless         run without a window or sound on a simulated clock (software renderer)\n"
        "  --frames N         stop after N frames (headless runs default to 600)\n"
        "  --scene NAME       start in this scene instead of the build list's first\n"
        "  --screenshot FILE  write the last frame to FILE as a PNG\n"
        "  --record FILE      write this session's pointer and key events to FILE (JSON lines)\n"
        "  --replay FILE      play FILE's events back (with --headless: on the simulated clock, then exit)\n"
        "  --size WxH         the screen size in pixels (window or headless frame), e.g. 1024x768; default 1280x720\n"
        "  --data-dir DIR     keep saved progress in DIR\n"
        "  --assets DIR       read the game's assets from DIR\n"
        "  --development      a development build: the developer tools show\n"
        "In the window: F11 toggles full screen, Escape is the back key.");
}

bool Parse(int argc, char** argv, Flags& f) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves the loop's own index on, so the value is not read again as a flag. When nothing
        // follows, it returns false and the chain drops to the last else, so a trailing "--frames"
        // is refused like an unknown flag.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            f.headless = true;
        } else if (a == "--development") {
            f.development = true;
        } else if (a == "--frames" && value(v)) {
            // std::stoi throws both for text with no leading number and for a number too large for
            // int; either way the caller prints the usage and exits with 2.
            try {
                f.frames = std::stoi(v);
            } catch (...) {
                return false;
            }
        } else if (a == "--scene" && value(v)) {
            f.scene = v;
        } else if (a == "--screenshot" && value(v)) {
            f.screenshot = v;
        } else if (a == "--record" && value(v)) {
            f.record = v;
        } else if (a == "--replay" && value(v)) {
            f.replay = v;
        } else if (a == "--size" && value(v)) {
            if (!ParseSize(v, f.width, f.height)) return false;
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

// SDL's key names to the engine's keys; None for keys the game does not use.
engine::KeyCode KeyFromName(const std::string& n) {
    using engine::KeyCode;
    // Relies on the letters being consecutive in KeyCode: "C" becomes A + 2. The digits below and
    // F1 to F12 rely on the same.
    if (n.size() == 1 && n[0] >= 'A' && n[0] <= 'Z') return static_cast<KeyCode>(int(KeyCode::A) + (n[0] - 'A'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(int(KeyCode::Alpha0) + (n[0] - '0'));
    // A lone "F" has already returned as a letter. "F5" gives F1 + 4, while "F13", or a word whose
    // tail is no number (atoi gives 0), falls through to the names below.
    if (n.size() >= 2 && n[0] == 'F') {
        int f = std::atoi(n.c_str() + 1);
        if (f >= 1 && f <= 12) return static_cast<KeyCode>(int(KeyCode::F1) + f - 1);
    }
    if (n == "Up") return KeyCode::UpArrow;
    if (n == "Down") return KeyCode::DownArrow;
    if (n == "Left") return KeyCode::LeftArrow;
    if (n == "Right") return KeyCode::RightArrow;
    if (n == "Escape" || n == "AC Back") return KeyCode::Escape;
    if (n == "Space") return KeyCode::Space;
    if (n == "Return") return KeyCode::Return;
    return KeyCode::None;
}

// What the window's events do: the left button is touch 0, Escape is the back key. The window keeps the
// screen size itself.
void Route(const engine::WindowEvent& e, engine::Window& window) {
    using T = engine::WindowEventType;
    using engine::Input;
    using engine::InputEvent;
    switch (e.type) {
        case T::CloseRequested: engine::Application::Quit(0); return;
        case T::FocusGained:
            engine::Application::SetFocus(true);
            Input::QueueEvent(InputEvent::Focus(true));
            return;
        case T::FocusLost:
            engine::Application::SetFocus(false);
            Input::QueueEvent(InputEvent::Focus(false));
            return;
        case T::PointerDown:
            // Other buttons are dropped here and on release, so they cannot start or end touch 0.
            // Moves are queued whichever button is down.
            if (e.button == 0) Input::QueueEvent(InputEvent::PointerDown(e.position));
            return;
        case T::PointerMove: Input::QueueEvent(InputEvent::PointerMove(e.position)); return;
        case T::PointerUp:
            if (e.button == 0) Input::QueueEvent(InputEvent::PointerUp(e.position));
            return;
        case T::KeyDown:
            // The press is used up here and not queued for the game. Repeats are ignored, or
            // holding the key would flip the window back and forth.
            if (e.keyName == "F11") {
                if (!e.repeat) window.SetFullScreen(!window.fullScreen());
                return;
            }
            // A held key sends repeated KeyDown events; only the first is queued, so one press
            // gives one KeyDown.
            if (!e.repeat)
                if (auto k = KeyFromName(e.keyName); k != engine::KeyCode::None) Input::QueueEvent(InputEvent::KeyDown(k));
            return;
        case T::KeyUp:
            if (auto k = KeyFromName(e.keyName); k != engine::KeyCode::None) Input::QueueEvent(InputEvent::KeyUp(k));
            return;
        default: return;
    }
}

// Runs frames on the real clock, paced to the target frame rate (60 when unset), until quit or `maxFrames`.
void RunWindow(engine::Application& app, engine::Window& window, int maxFrames) {
    using Clock = std::chrono::steady_clock;
    // Asked again every frame, so a target rate changed while running sets the length of the next
    // sleep.
    auto fps = [] { return engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60; };
    // Starts one frame in the past, so the first Step gets about 1/60 s at 60 fps instead of
    // nearly zero.
    auto last = Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps()));
    for (int frame = 0; !engine::Application::quitRequested() && (maxFrames < 0 || frame < maxFrames); ++frame) {
        auto start = Clock::now();
        window.PollEvents([&](const engine::WindowEvent& e) { Route(e, window); });
        // A close request handled during polling ends the loop here, without one more Step.
        if (engine::Application::quitRequested()) break;
        // Measured from start to start, so the delta includes the previous frame's work and its
        // sleep.
        app.Step(std::chrono::duration<double>(start - last).count());
        last = start;
        // The deadline counts from the frame's start: at 60 fps, 5 ms of work leaves about 11.7 ms
        // of sleep. After an overrun it returns at once, and the lost time is not made up by
        // shorter frames later.
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps())));
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Environment::SetPrefix("NOOKERY_");  // NOOKERY_ASSETS, NOOKERY_DATA_DIR, NOOKERY_LOG_LEVEL
    Flags flags;
    if (!Parse(argc, argv, flags)) {
        Usage();
        return 2;
    }
    engine::AppOptions opts;
    opts.headless = flags.headless;
    opts.firstScene = flags.scene;
    opts.dataDir = flags.dataDir;
    opts.assetsDir = flags.assetsDir;
    opts.screenWidth = flags.width;
    opts.screenHeight = flags.height;
    engine::Application app(opts);
    if (flags.development) {
        // Read, changed and set back whole, so the other platform fields keep their values.
        engine::PlatformInfo info = engine::Platform::Get();
        info.isDevelopmentBuild = true;
        engine::Platform::Set(info);
    }
    engine::RenderService& render = engine::RenderService::Get();
    engine::Window* window = nullptr;
    if (flags.headless) {
        // A missing software renderer does not end the run: the frames are still stepped.
        if (!render.UseSoftwareBackend()) engine::Log::Warning("Running headless without drawing");
    } else {
        engine::WindowOptions wo;
        // ParseSize accepts nothing under 16, so a zero width means no --size, and WindowOptions
        // keeps its own defaults.
        if (flags.width > 0) {
            wo.width = flags.width;
            wo.height = flags.height;
        }
        window = render.OpenWindow(wo);
        if (!window) {
            std::fputs("Cannot open a window (is there a display?). Use --headless to run without one.\n", stderr);
            return 1;
        }
    }
    engine::InputRecorder recorder;
    if (!flags.record.empty() && !recorder.Start(flags.record)) return 1;
    engine::InputReplayer replayer;
    if (!flags.replay.empty() && !replayer.Start(flags.replay)) return 1;
    if (!app.Boot()) {
        std::fprintf(stderr, "nookery: cannot start: %s\n", engine::SceneManager::BuildListProblem().c_str());
        app.Shutdown();
        return engine::Application::exitCode();
    }
    if (window) {
        RunWindow(app, *window, flags.frames);
    } else if (!flags.replay.empty()) {
        // Until the file has ended (and a few frames more, so its last events take effect).
        int frames = 0;
        while (!replayer.finished() && !engine::Application::quitRequested() &&
               (flags.frames < 0 || frames < flags.frames)) {
            // A fixed step makes simulated time depend only on the frame count: 600 frames are 10
            // seconds on any machine.
            app.Step(1.0 / 60.0);
            ++frames;
        }
        // These two steps come on top of any --frames limit and are not in the printed count.
        app.StepFrames(2);
        std::printf("Replayed %s in %d frames; scene \"%s\".\n", flags.replay.c_str(), frames,
                    engine::SceneManager::GetActiveScene().name().c_str());
    } else {
        int frames = flags.frames >= 0 ? flags.frames : 600;
        app.StepFrames(frames);
        std::printf("Ran %d frames headless; scene \"%s\", %zu objects.\n", frames,
                    engine::SceneManager::GetActiveScene().name().c_str(), engine::World::Get().ObjectCount());
    }
    recorder.Stop();
    int code = engine::Application::exitCode();
    if (!flags.screenshot.empty()) {
        // A failed save turns an exit code of 0 into 1, but a nonzero code set by the application
        // is kept.
        if (engine::Png::Save(render.RenderToImage(), flags.screenshot))
            std::printf("Wrote %s\n", flags.screenshot.c_str());
        else if (code == 0)
            code = 1;
    }
    app.Shutdown();
    return code;
}
