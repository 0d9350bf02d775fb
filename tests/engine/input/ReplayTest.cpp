// Recording input and playing it back, from recordings and from hand-written files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "InputProbe.h"
#include "engine/base/Log.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplayer.h"
#include "engine/input/InputSimulator.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Game.h"

using namespace engine;
using inputtest::InputProbe;

namespace {

// The probe numbers frames from its own first update, so two runs can be compared only if both
// create it at the same point before stepping.
InputProbe* Probe() { return GameObject::Create("Probe")->AddComponent<InputProbe>(); }

// Steps the game until the replay ends and returns what the probe saw. The cap of 1000 frames
// turns a replay that never finishes into a failed comparison instead of a hang.
std::vector<std::string> Play(InputReplayer& replayer, engine::testing::Game& game, InputProbe* probe) {
    int guard = 0;
    while (!replayer.finished() && guard++ < 1000) game.Step();
    // This extra frame is also recorded by the probe, so it counts in frames.size().
    game.Step();
    return probe->Said();
}

TEST(Replay, HandWrittenFileReproducesAPressDragRelease) {
    // The same gesture by hand: the release comes with the last step of the drag, as the file says.
    std::vector<std::string> want;
    {
        // The reference game lives in its own scope and is gone before the replaying game is
        // created; only the strings in want outlive it.
        engine::testing::Game reference;
        InputProbe* expected = Probe();
        InputSimulator input;
        std::vector<Vector2> path{{640, 360}, {940, 360}, {940, 460}};
        // Frames 0 to 4 pass idle, so the press falls in frame 5 and the drag's 30 steps in frames
        // 6 to 35.
        input.Step(5);
        input.Press(path[0]);
        input.Step();
        for (int k = 1; k <= 30; ++k) {
            input.MoveTo(PointAlongPath(path, k / 30.0f));
            if (k == 30) input.Release();
            input.Step();
        }
        input.Step(9);
        input.PressKey(KeyCode::Escape);
        want = expected->Said();
    }
    engine::testing::Game game;
    InputProbe* probe = Probe();
    InputReplayer replayer;
    ASSERT_TRUE(replayer.Start(Resources::FullPath("replays/PressDragRelease.jsonl")));
    EXPECT_FALSE(replayer.finished());
    auto said = Play(replayer, game, probe);
    EXPECT_EQ(replayer.skippedLines(), 0);
    // Stops the test on a mismatch, because the lines below index into the result.
    ASSERT_EQ(said, want);
    EXPECT_EQ(said.front(), "5: down held @640,360 d0,0");
    // The probe has something to say in every frame from 5 on, so index 30 is frame 35. The path
    // is 300 + 100 = 400 long, and 400 / 30 gives the 13.3333 of the last, vertical step.
    EXPECT_EQ(said[30], "35: up @940,460 d0,13.3333");
    EXPECT_EQ(said.back(), "46: keyUp:Escape");
    // The half-second wait at the end: 30 more frames before the file has ended.
    EXPECT_EQ(probe->frames.size(), 47u + 30u);
}

TEST(Replay, MalformedLinesAreLoggedWithTheirNumberAndSkipped) {
    engine::testing::Game game;
    InputProbe* probe = Probe();
    LogCapture logs;
    InputReplayer replayer;
    replayer.StartFromText(R"(// a scenario
{"press": [10, 20]}
not json at all
{"wait": 2}
{"press": [1, 2], "key": "A"}
{"keyDown": "NoSuchKey"}
{"drag": [[10, 20], [30, 20]]}
{"frame": 1, "move": [5, 5]}
["a list"]

{"release": [10, 20]}
)",
                           "scenario");
    EXPECT_EQ(replayer.skippedLines(), 6);
    for (int line : {3, 5, 6, 7, 8, 9})
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "Replay \"scenario\" line " + std::to_string(line) + ":"))
            << "line " << line;
    EXPECT_TRUE(logs.Contains("frame 1 comes before frame 2"));
    auto said = Play(replayer, game, probe);
    // Skipped lines take no time: the press stays in frame 0, and the wait of 2 puts the release
    // in frame 2.
    EXPECT_EQ(said, (std::vector<std::string>{"0: down held @10,20 d0,0", "1: held @10,20 d0,0",
                                              "2: up @10,20 d0,0"}));
}

TEST(Replay, HugeWaitsAreCutAndUnknownActionsNamed) {
    engine::testing::Game game;
    LogCapture logs;
    InputReplayer replayer;
    replayer.StartFromText(R"({"waitSeconds": 1e308}
{"wait": 9000000000000000000}
{"frame": 8000000000000000000}
{"tap": [10, 20]}
{"press": [10, 20], "fingr": 1}
)",
                           "endless");
    // Only the unknown action is skipped. An extra unknown key or an overlong wait gets a warning,
    // and its line still counts as valid.
    EXPECT_EQ(replayer.skippedLines(), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Replay \"endless\" line 4: unknown action \"tap\""));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "line 5: unknown key \"fingr\""));
    for (int line : {1, 2})
        EXPECT_TRUE(logs.Contains(LogLevel::Warning, "line " + std::to_string(line) + ": a wait of")) << line;
    // Each wait is at most ten minutes: the file ends within half an hour of simulated play. The frame
    // line is measured when it is reached, after the waits before it.
    const int limit = 3 * 600 * 60 + 600;
    // At 60 frames a second, three waits of 600 seconds make 108000 frames; the limit adds 600 to
    // spare.
    int frames = 0;
    while (!replayer.finished() && frames < limit) {
        game.Step();
        ++frames;
    }
    EXPECT_TRUE(replayer.finished());
    // This warning can be checked only after the run, since the length of a frame line's wait
    // depends on where the script stands by then.
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Replay \"endless\" line 3: a wait of"));
    EXPECT_GT(frames, 2 * 600 * 60);  // the waits still wait, only shortened
}

TEST(Replay, ARecordingPlaysBackTheSameSession) {
    std::string file = (std::filesystem::temp_directory_path() / "nookery-replay-test.jsonl").string();
    std::vector<std::string> recorded;
    {
        engine::testing::Game game;
        InputProbe* probe = Probe();
        InputRecorder recorder;
        // Recording starts before any input is queued, so the three idle frames at the beginning
        // belong to the session too.
        ASSERT_TRUE(recorder.Start(file));
        InputSimulator input;
        input.Step(3);
        input.Tap({100, 100}, 2);
        input.Press({50, 60}, 0);
        input.Press({700, 80}, 1);
        input.Step();
        input.MoveTo({55, 70}, 0);
        input.MoveTo({690, 80}, 1);
        input.KeyDown(KeyCode::Space);
        input.Step();
        input.Release(0);
        input.Release(1);
        input.KeyUp(KeyCode::Space);
        input.Step(2);
        recorder.Stop();
        recorded = probe->Said();
        // The tap gives two events, then come two presses, two moves, two releases and the key's
        // down and up: 10. Steps are not events.
        EXPECT_EQ(recorder.eventCount(), 10);
    }
    engine::testing::Game game;
    InputProbe* probe = Probe();
    InputReplayer replayer;
    ASSERT_TRUE(replayer.Start(file));
    EXPECT_EQ(replayer.skippedLines(), 0);
    auto played = Play(replayer, game, probe);
    // The strings include frame numbers, positions and deltas, so the timing must match as well as
    // the order.
    EXPECT_EQ(played, recorded);
    std::filesystem::remove(file);

    LogCapture logs;
    InputReplayer missing;
    // The file was just deleted, so its path serves as the missing one. A failed start leaves the
    // replayer finished, and a loop waiting for its end stops at once.
    EXPECT_FALSE(missing.Start(file));
    EXPECT_TRUE(missing.finished());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot read"));
}

}  // namespace
