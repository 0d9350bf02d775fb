/*
 * These tests cover the timer's text, rounding and counting, and the shared runner for coroutines.
 * Time is advanced by hand through the game object, so the expected values follow from the number
 * and length of the steps.
 */
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/app/Time.h"
#include "src/core/CoroutineHelper.h"
#include "src/core/Timer.h"

using namespace nookery;
using engine::Time;

TEST(Timer, TextAndRounding) {
    // Hours wrap after a day: 90000 s is 25 hours and shows 01. Seconds are rounded to
    // milliseconds before the rest is cut off, so 59.9996 becomes 60.000 and carries into the
    // minute, while 59.9994 becomes 59.999 and shows 59.
    const std::vector<std::pair<double, const char*>> texts = {
        {3725.4, "01:02:05"}, {90000, "01:00:00"}, {0, "00:00:00"}, {59.9996, "00:01:00"}, {59.9994, "00:00:59"}};
    for (auto& [s, text] : texts) EXPECT_EQ(Timer::FormatTime(s), text) << s;
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    EXPECT_EQ(Timer::RoundedSeconds(2.5, 0), 2);
    EXPECT_EQ(Timer::RoundedSeconds(3.5, 0), 4);
    EXPECT_EQ(Timer::RoundedSeconds(0.0004, 2), 0);
}

TEST(Timer, CountsOnThePhysicsStepFromStartToStop) {
    engine::testing::Game game;
    auto* t = engine::GameObject::Create("T")->AddComponent<Timer>();
    game.StepSeconds(0.5);
    EXPECT_EQ(t->GetTimeValue(), 0);
    t->StartTimer();
    // Thirty steps of 0.02 s make 0.6, and the half second before the start adds nothing.
    game.StepFrames(30, 0.02);
    EXPECT_NEAR(t->GetTimeValue(), 0.6, 1e-4);
    t->StartTimer();  // a second start goes on counting
    game.StepFrames(5, 0.02);
    EXPECT_NEAR(t->GetTimeValue(), 0.7, 1e-4);
    EXPECT_EQ(t->GetTime(), "00:00:00");
    EXPECT_NEAR(t->GetTimeSeconds(1), 0.7, 1e-9);
    t->SetEnabled(false);  // halts without resetting
    game.StepFrames(5, 0.02);
    EXPECT_NEAR(t->GetTimeValue(), 0.7, 1e-4);
    t->StopTimer();
    EXPECT_EQ(t->GetTimeValue(), 0);
}

TEST(CoroutineHelper, OneRunnerAndRealTimeWaitsRunWhileTheGameIsPaused) {
    engine::testing::Game game;
    auto* a = CoroutineHelper::Instance();
    EXPECT_EQ(CoroutineHelper::Instance(), a);
    EXPECT_EQ(game.FindAll<CoroutineHelper>().size(), 1u);
    EXPECT_EQ(a->gameObject()->name, "CoroutineHelper");
    EXPECT_EQ(a->gameObject()->scene().name(), "DontDestroyOnLoad");

    std::vector<std::string> done;
    // The coroutine reaches its captures through the lambda object, so each lambda is a named
    // local that outlives the routine started from it.
    auto real = [&]() -> engine::Routine {
        co_await CoroutineHelper::WaitForRealSeconds(0.5f);
        done.push_back("real");
    };
    auto scaled = [&]() -> engine::Routine {
        co_await engine::Seconds(0.5f);
        done.push_back("scaled");
    };
    auto zero = [&]() -> engine::Routine {
        co_await CoroutineHelper::WaitForRealSeconds(0);
        done.push_back("zero");
    };
    Time::SetTimeScale(0);
    a->StartRoutine(zero());
    EXPECT_EQ(done, std::vector<std::string>{"zero"});  // ends at its first step
    a->StartRoutine(real());
    a->StartRoutine(scaled());
    // One second passes with the time scale at zero: enough for the real wait of 0.5, while the
    // scaled wait makes no progress until the scale is 1 again.
    game.StepSeconds(1.0);
    EXPECT_EQ(done, (std::vector<std::string>{"zero", "real"}));
    Time::SetTimeScale(1);
    game.StepSeconds(0.6);
    EXPECT_EQ(done, (std::vector<std::string>{"zero", "real", "scaled"}));
    // Routines on the runner survive scene loads.
    game.LoadSceneFromText("Room", R"({"objects": []})");
    auto forever = [&]() -> engine::Routine {
        for (;;) {
            done.push_back("tick");
            co_await engine::NextFrame();
        }
    };
    a->StartRoutine(forever());
    game.LoadSceneFromText("Other", R"({"objects": []})");
    game.StepFrames(2);
    // Starting the routine gives the first tick at once and the two frames give one each, so the
    // scene load itself adds none.
    EXPECT_EQ(std::count(done.begin(), done.end(), "tick"), 3);
}
