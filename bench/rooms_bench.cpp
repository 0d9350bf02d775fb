// The room shell on the test kitchen (three copies, four movable objects each, a lamp, a table, Tolla):
// "CarryFrame" is one whole frame (input, physics, dispatcher, drag, tweens, render) while an object is
// carried across the room; "RoomSwitch" runs a room-to-room switch from the request to the first frame of
// the new room, with the frames of the half-second input block left out of the timing (the fades).
// "FirstEntry/<room>" is the first switch into one of the shipped rooms (from the kitchen, or from the
// bathroom into the kitchen), tunes made in the background as in the game; run one room per process
// (--benchmark_filter) for a true first entry.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/resources/AssetCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Game.h"
#include "tests/src/shell/HouseTestUtil.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/splash/SplashSceneManager.h"
#include "tests/src/shell/ShellTestUtil.h"

using namespace nookery;
using engine::Vector2;
using shelltest::House;

namespace {

void Quiet() { engine::Log::SetConsoleEnabled(false); }

// Under `perf record -D -1 --control fifo:<ctl>`, NOOKERY_PERF_CTL=<ctl> records the timed part only.
void Profile(const char* command) {
    static const char* ctl = std::getenv("NOOKERY_PERF_CTL");
    if (!ctl) return;
    std::ofstream(ctl) << command << std::endl;
}

void BM_CarryFrame(benchmark::State& state) {
    Quiet();
    House house;
    house.game.LoadScene("Kitchen");
    house.game.StepFrames(30);
    Vector2 start = House::ScreenOf(house.InCopy(0, "Teddy")->transform()->position());
    house.input.Press(start);
    house.game.Step();
    float t = 0;
    for (auto _ : state) {
        t += 1.0f;
        // Back and forth in the middle of the screen: carried, no edge scroll.
        house.input.MoveTo({640.0f + 200.0f * std::sin(t * 0.05f), 360.0f});
        house.game.Step();
    }
    benchmark::DoNotOptimize(InputHandler::Instance()->HeldObject());
    state.counters["versions"] = static_cast<double>(house.Room()->CurrentInstances().size());
}
BENCHMARK(BM_CarryFrame)->Unit(benchmark::kMicrosecond);

void BM_RoomSwitch(benchmark::State& state) {
    Quiet();
    House house;
    house.game.LoadScene("Kitchen");
    house.game.StepFrames(2);
    bool toBathroom = true;
    for (auto _ : state) {
        const char* target = toBathroom ? "Bathroom" : "Kitchen";
        house.rooms->SwitchScene(toBathroom ? RoomNames::Bathroom : RoomNames::Kitchen);
        // The input block before the load: simulated time, not the switch's work.
        state.PauseTiming();
        house.game.StepSeconds(RoomManager::overWorldToRoomTransitionTime - 1.0 / 60.0);
        state.ResumeTiming();
        while (engine::SceneManager::GetActiveScene().name() != target) house.game.Step();
        house.game.Step();  // the first frame of the new room
        toBathroom = !toBathroom;
    }
}
BENCHMARK(BM_RoomSwitch)->Unit(benchmark::kMillisecond);

void BM_FirstEntry(benchmark::State& state) {
    Quiet();
    engine::AudioClip::SetBackgroundLoading(true);
    static const char* kRooms[] = {"Kitchen", "Bathroom", "Craftroom", "FairyGarden", "MusicRoom", "Playroom", "Bedroom"};
    auto target = static_cast<RoomNames>(state.range(0));
    const char* name = kRooms[state.range(0)];
    housetest::Visit v(target == RoomNames::Kitchen ? "Bathroom" : "Kitchen");
    for (auto _ : state) {
        RoomManager::Instance()->SwitchScene(target);
        state.PauseTiming();
        v.game.StepSeconds(RoomManager::overWorldToRoomTransitionTime - 1.0 / 60.0);
        state.ResumeTiming();
        Profile("enable");
        int frames = 0;
        while (frames < 600 && engine::SceneManager::GetActiveScene().name() != name) {
            v.game.Step();
            ++frames;
        }
        v.game.Step();
        Profile("disable");
        state.counters["frames"] = frames + 1;
    }
    state.SetLabel(engine::SceneManager::GetActiveScene().name());
}
BENCHMARK(BM_FirstEntry)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

// A launch from the splash to the overworld's first frame, tunes made in the background as in the game;
// the counters are the time spent drawing, synthesising or reading generated art and sounds on the way
// (main thread, and all threads). A second run finds them in the cache.
void BM_Launch(benchmark::State& state) {
    Quiet();
    engine::AudioClip::SetBackgroundLoading(true);
    for (auto _ : state) {
        auto before = engine::AssetCache::generationTime();
        engine::testing::GameOptions options;
        options.runStartupHooks = true;
        options.loadFirstScene = true;  // the splash, from the build list, as the game starts
        engine::testing::Game game(options);
        // A second launch: the first-time message was dismissed before (the splash reads it as it starts).
        Quillforge::QFPlayerPrefs::SetBool(SplashSceneManager::key, true);
        bool arrived = game.StepUntil([] { return engine::SceneManager::GetActiveScene().name() == "Overworld"; }, 900);
        game.Step();
        auto after = engine::AssetCache::generationTime();
        state.counters["generation_main_ms"] = (after.mainThread - before.mainThread) * 1e3;
        state.counters["generation_all_ms"] = (after.total - before.total) * 1e3;
        if (!arrived) state.SkipWithError("the overworld was not reached");
    }
}
BENCHMARK(BM_Launch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
