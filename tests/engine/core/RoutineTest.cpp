/*
 * Drives coroutine routines and named delayed calls through simulated frames and checks exactly
 * when each one resumes, stops or is cancelled. The coroutines append a line to a shared list of
 * steps at each stage, so that list is the trace the tests compare. Each test builds a Game first,
 * creates its objects inside it, hands a coroutine to StartRoutine and then advances time by
 * frames or seconds. A second behaviour switches an object off during its own update, which lets a
 * stop land between the updates and the routine resumes of one frame.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace {
class Runner : public Behaviour {
    ENGINE_OBJECT_INLINE(Runner, Behaviour)
public:
    std::vector<std::string> steps;
    Routine Steps(float wait) {
        steps.push_back("first");
        co_await Seconds(wait);
        // The frame number goes into the trace so a test can tell which frame resumed the routine,
        // not just that it resumed.
        steps.push_back("after wait @" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        steps.push_back("next frame @" + std::to_string(Time::frameCount()));
    }
    Routine Real(float t) {
        co_await RealSeconds(t);
        steps.push_back("real");
    }
    Routine Scaled(float t) {
        co_await Seconds(t);
        steps.push_back("scaled");
    }
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine Inner() {
        steps.push_back("inner start");
        co_await NextFrame();
        steps.push_back("inner end");
    }
    Routine Outer() {
        // The inner routine is awaited directly, without StartRoutine, so its life is tied to this
        // one.
        co_await Inner();
        steps.push_back("outer resumed");
    }
    // A condition holding a string: made as a named local, so GCC's double destruction of temporaries in
    // co_await expressions cannot touch it (the sanitizer build would catch a double free here).
    Routine WaitForName(std::string name) {
        // The name arrives by value, so the coroutine frame owns a copy; a reference would dangle
        // once the caller's temporary string is gone. The function object captures a second copy.
        std::function<bool()> named = [this, name] { return gameObject()->name == name; };
        co_await Until(named);
        steps.push_back("named " + name);
        // This lambda captures just the this pointer, so it holds no string of its own and can be
        // written in place.
        co_await While([this] { return gameObject()->name == "Renamed long enough to live on the heap"; });
        steps.push_back("while done");
    }
    RoutineHandle waitedOn;
    Routine WaitOn() {
        co_await waitedOn;
        steps.push_back("waiter resumed");
    }
};

// During its Update, deactivates another runner's object before that runner resumes.
class Killer : public Behaviour {
    ENGINE_OBJECT_INLINE(Killer, Behaviour)
public:
    Ref<GameObject> victim;
    void Update() override {
        // This repeats every frame while a victim is set, so a test must clear it before switching
        // the object back on.
        if (victim) victim->SetActive(false);
    }
};
}  // namespace

TEST(Routines, FirstStepRunsAtOnceAndZeroWaitYieldsAFrame) {
    engine::testing::Game game;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    game.Step();  // frame 1
    // Started after frame 1, the routine records "first" inside this call. The zero wait ends in
    // frame 2 and NextFrame in frame 3, which gives the @2 and @3 below.
    r->StartRoutine(r->Steps(0));
    EXPECT_EQ(r->steps, (std::vector<std::string>{"first"}));
    game.Step();  // frame 2
    game.Step();  // frame 3
    EXPECT_EQ(r->steps, (std::vector<std::string>{"first", "after wait @2", "next frame @3"}));
}

TEST(Routines, RealTimeWaitsRunAtTimeScaleZeroAndScaledOnesStop) {
    engine::testing::Game game;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    Time::SetTimeScale(0);
    r->StartRoutine(r->Real(0.5f));
    r->StartRoutine(r->Scaled(0.5f));
    // One second passes in real time, enough for the 0.5 s real wait, while scaled time stands
    // still and the other routine keeps its full 0.5 s to go.
    game.StepSeconds(1.0);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    game.StepSeconds(0.6);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"real", "scaled"}));
}

TEST(Routines, StopRules) {
    engine::testing::Game game;
    // Stopped by deactivation in the middle of a frame: the killer updates before the routines resume.
    auto* killer = GameObject::Create("K")->AddComponent<Killer>();
    GameObject* go = GameObject::Create("R");
    auto* r = go->AddComponent<Runner>();
    RoutineHandle h = r->StartRoutine(r->Forever());
    EXPECT_EQ(r->steps.size(), 1u);
    killer->victim = go;
    game.Step();
    EXPECT_EQ(r->steps.size(), 1u) << "stopped before it could resume this frame";
    EXPECT_TRUE(static_cast<bool>(h)) << "the caller's handle is not cleared";
    EXPECT_TRUE(h.IsStopped());
    // Without this the killer would deactivate the object again in the next frame, and the check
    // that reactivation restarts nothing would prove little.
    killer->victim = nullptr;
    go->SetActive(true);
    game.StepFrames(3);
    EXPECT_EQ(r->steps.size(), 1u) << "reactivation does not restart it";

    // Disabling the behaviour stops its routines too; waiting on a stopped routine never resumes.
    auto* w = GameObject::Create("W")->AddComponent<Runner>();
    auto* target = GameObject::Create("T")->AddComponent<Runner>();
    w->waitedOn = target->StartRoutine(target->Forever());
    w->StartRoutine(w->WaitOn());
    // The target's routine ends here without finishing, so the waiter stays suspended; five
    // further frames show that it is not resumed by a stop.
    target->SetEnabled(false);
    game.StepFrames(5);
    EXPECT_TRUE(w->steps.empty());
    EXPECT_FALSE(target->StartRoutine(target->Forever()).IsRunning()) << "a disabled behaviour starts nothing";
}

TEST(Routines, NestedRoutineResumesItsCallerAndStopsWithIt) {
    engine::testing::Game game;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"inner start"}));
    // One frame is enough for both routines: the inner one finishes and the outer one continues in
    // that same frame, without waiting for another.
    game.Step();
    EXPECT_EQ(r->steps, (std::vector<std::string>{"inner start", "inner end", "outer resumed"}));

    auto* s = GameObject::Create("S")->AddComponent<Runner>();
    RoutineHandle outer = s->StartRoutine(s->Outer());
    // The outer routine is suspended on the inner one at this point. Stopping it must end the
    // inner one as well, or "inner end" would appear in the next frame.
    s->StopRoutine(outer);
    game.StepFrames(2);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"inner start"}));
    // The count covers the first runner's finished routine as well as the stopped pair.
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0);
}

TEST(Routines, ConditionsWaitUntilTrueAndWhileTrue) {
    engine::testing::Game game;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartRoutine(r->WaitForName("Renamed long enough to live on the heap"));
    game.StepFrames(3);
    EXPECT_TRUE(r->steps.empty());
    r->gameObject()->name = "Renamed long enough to live on the heap";
    // In this frame Until is satisfied and While is then reached with the name still matching, so
    // the routine suspends again and "while done" is not yet in the trace.
    game.Step();
    EXPECT_EQ(r->steps, (std::vector<std::string>{"named Renamed long enough to live on the heap"}));
    r->gameObject()->name = "R";
    game.Step();
    EXPECT_EQ(r->steps.back(), "while done");
}

TEST(Invoke, DelayedCallsByNameCanBeCancelled) {
    engine::testing::Game game;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    int a = 0, b = 0;
    // Both callbacks capture the local counters by reference, so neither may run after this
    // function has returned.
    r->Invoke("A", 0.5f, [&] { ++a; });
    r->InvokeRepeating("B", 0.1f, 0.1f, [&] { ++b; });
    EXPECT_TRUE(r->IsInvoking("A"));
    game.StepSeconds(0.55);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(r->IsInvoking("A"));
    // Calls fall due at about 0.1, 0.2, 0.3, 0.4 and 0.5 s, which makes five by 0.55 s; the bound
    // of 4 leaves room for frame rounding.
    EXPECT_GE(b, 4);
    r->CancelInvoke("B");
    int before = b;
    game.StepSeconds(0.5);
    EXPECT_EQ(b, before);
}
