/*
 * Runs tweens and sequences in a simulated game and checks the values they write, their callbacks
 * and the state of their handles. A test starts a tween on a transform or component, then advances
 * time with Step or StepSeconds; a tween moves on as the game is stepped. The handle returned at
 * the start stays usable afterwards, so a test can ask whether the tween is playing, complete or
 * dead. Time advances in whole frames, which is why values read in mid-flight are compared with a
 * tolerance while end values are compared tightly.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/testing/Game.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Compares axis by axis with an absolute tolerance, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The order of the members matters: they are initialised from top to bottom, so the game exists
// before the box is created, and the box before its transform is read.
struct TweenTest : ::testing::Test {
    engine::testing::Game game;
    GameObject* box = GameObject::Create("Box");
    Transform* t = box->transform();
};

}  // namespace

// MoveY drives y alone, so the x and z set during the delay survive to the end. With out-quad,
// half the time gives 1 - 0.5 * 0.5 = 0.75 of the way, which is y 1.5 of 2.
TEST_F(TweenTest, MovesWithDefaultEaseAfterDelayFromTheValueAtStart) {
    bool done = false;
    Tween tw = Tween::MoveY(t, 2.0f, 0.5f).SetDelay(0.25f).OnComplete([&] { done = true; });
    t->SetPosition({1, 0, 3});  // moved before the delay ends: the tween starts from here
    game.StepSeconds(0.25);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
    game.StepSeconds(0.25);
    // Half way in time is three quarters of the way with out-quad.
    EXPECT_NEAR(t->position().y, 1.5f, 0.07f);
    EXPECT_TRUE(tw.IsPlaying());
    game.StepSeconds(0.3);
    ExpectNear(t->position(), {1, 2, 3});
    EXPECT_TRUE(done);
    // A finished tween is no longer active, yet its handle still reports that it completed.
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBackAndEndlessLoopsNeverComplete) {
    // Loops of one second: 1.5 s is half way back in the second, 2.5 s half way out in the third,
    // and an odd number of yoyo loops ends at the target.
    Tween yoyo = Tween::LocalMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    game.StepSeconds(1.5);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 0.1f);  // on the way back
    game.StepSeconds(1.0);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 0.1f);  // out again
    EXPECT_TRUE(yoyo.IsPlaying());
    game.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(t->localPosition().x, 4.0f);  // three loops: ends at the far end
    EXPECT_TRUE(yoyo.IsComplete());

    auto* other = GameObject::Create("Spinner")->transform();
    int completions = 0;
    // The completion callback comes once for the whole tween, not once a loop.
    Tween::LocalMoveY(other, 1.0f, 0.2f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Tween endless = Tween::Scale(other, 2.0f, 0.1f).SetLoops(-1);
    game.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(other->localPosition().y, 0.0f);  // two yoyo loops end back at the start
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(endless.IsPlaying());
    // An endless tween has no last loop, so Complete puts it at its target value and ends it.
    endless.Complete();
    ExpectNear(other->localScale(), {2, 2, 2});
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
    auto* scaled = GameObject::Create("Scaled")->transform();
    Tween::MoveX(t, 1.0f, 0.5f).SetUnscaledTime();
    Tween::MoveX(scaled, 1.0f, 0.5f);
    // At scale 0 the scaled tween gets no time at all, while the unscaled one runs through its
    // half second.
    Time::SetTimeScale(0);
    game.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(t->position().x, 1.0f);
    EXPECT_FLOAT_EQ(scaled->position().x, 0.0f);
    // The waiting tween was held, not dropped: it goes on from the start once time runs again.
    Time::SetTimeScale(1);
    game.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(scaled->position().x, 1.0f);
}

TEST_F(TweenTest, DestroyingTheTargetStopsItsTweensWithoutCallbacks) {
    bool called = false;
    Tween tw = Tween::Move(t, {5, 5, 0}, 1.0f).OnComplete([&] { called = true; }).OnUpdate([&] {
        EXPECT_FALSE(box->IsPendingDestroy() && Time::frameCount() > 40);
    });
    auto seq = Sequence::Create();
    auto* keep = GameObject::Create("Keep")->transform();
    // The two children have different targets, so destroying the box takes away one of them and
    // leaves the other to finish.
    seq.Append(Tween::Scale(t, 3.0f, 0.5f)).Join(Tween::Scale(keep, 3.0f, 1.0f));
    game.StepSeconds(0.2);
    EXPECT_TRUE(Tween::IsTweening(t));
    Destroy(box);
    game.Step();  // gone at the end of this frame
    // With the 0.2 s before, this passes the one-second end of both the plain tween and the
    // sequence, so a completion callback would have had its chance to run.
    game.StepSeconds(1.0);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(called);
    EXPECT_FALSE(Tween::IsTweening(t));
    // The sequence goes on with its other tween.
    ExpectNear(keep->localScale(), {3, 3, 3});
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenTest, KillByTargetKillAndCompleteDoWhatTheySay) {
    int completed = 0;
    Tween a = Tween::MoveX(t, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Tween b = Tween::Scale(t, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    auto* other = GameObject::Create("Other")->transform();
    Tween c = Tween::MoveX(other, 1.0f, 1.0f);
    game.StepSeconds(0.1);
    // The count covers the tweens on this target, a and b; the one on the other transform keeps
    // playing.
    EXPECT_EQ(Tween::KillTweensOf(t), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(c.IsPlaying());
    float x = t->position().x;
    game.StepSeconds(0.5);
    EXPECT_EQ(t->position().x, x);  // killed where it was

    Tween d = Tween::MoveY(t, 3.0f, 1.0f).OnComplete([&] { ++completed; });
    // Killing with complete set first jumps to the end value and runs the completion callback; the
    // plain kill above left the value where it was and called nothing.
    d.Kill(/*complete=*/true);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(t->position().y, 3.0f);
    // Tween c has played 0.6 of its 1 second, so it is still there to be killed.
    EXPECT_EQ(Tween::KillAll(), 1);  // only c was left
    EXPECT_EQ(Tween::PlayingCount(), 0);
    // Operations on dead and empty handles do nothing.
    d.Complete();
    // An empty handle accepts the whole chain of calls, so callers need not check it between them.
    Tween().SetEase(Ease::InBack).Kill();
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, PunchAndShakeReturnToRest) {
    t->SetLocalPosition({1, 2, 0});
    t->SetLocalEulerAngles({0, 0, 30});
    // A fixed seed gives the shake the same random path in each run, so the thresholds below hold
    // steadily.
    Random::InitState(7);
    Tween::PunchPosition(t, {0.5f, 0, 0}, 0.5f);
    Tween::PunchScale(t, {0.3f, 0.3f, 0}, 0.5f, 6, 0.5f);
    Tween shake = Tween::ShakeRotation(t, 0.4f, 45.0f);
    float maxX = 0, maxAngle = 0;
    // The motion swings through its rest value, so a single sample might read nearly zero. The
    // largest offset over many frames shows that it really moved.
    for (int i = 0; i < 15; ++i) {
        game.Step();
        maxX = std::max(maxX, t->localPosition().x - 1);
        // DeltaAngle measures across the 0/360 wrap: from 30 to a reading of 350 is 40 degrees,
        // not 320.
        maxAngle = std::max(maxAngle, std::fabs(Mathf::DeltaAngle(30, t->localEulerAngles().z)));
    }
    EXPECT_GT(maxX, 0.2f);  // it did move
    EXPECT_GT(maxAngle, 5.0f);
    game.StepSeconds(0.5);
    ExpectNear(t->localPosition(), {1, 2, 0});
    ExpectNear(t->localScale(), {1, 1, 1});
    EXPECT_NEAR(t->localEulerAngles().z, 30.0f, 1e-3f);

    auto* p = GameObject::Create("Shaken")->transform();
    p->SetLocalPosition({-2, 0, 5});
    Tween s = Tween::ShakePosition(p, 1.0f, 0.5f, 20);
    game.StepSeconds(0.5);
    EXPECT_NE(p->localPosition(), Vector3(-2, 0, 5));
    EXPECT_FLOAT_EQ(p->localPosition().z, 5.0f);  // a single strength shakes in the plane only
    // Completing half way through lands on the rest position too, not on the last shaken offset.
    s.Complete();
    ExpectNear(p->localPosition(), {-2, 0, 5});
}

TEST_F(TweenTest, JumpHopsAndLands) {
    // Two hops in one second take half a second each. The first peaks at 0.25 s, a quarter of the
    // way along at x 1, and touches down at 0.5 s.
    Tween::Jump(t, {4, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    game.StepSeconds(0.25);
    EXPECT_NEAR(t->position().y, 1.0f, 0.05f);  // top of the first hop
    EXPECT_NEAR(t->position().x, 1.0f, 0.05f);
    game.StepSeconds(0.25);
    EXPECT_NEAR(t->position().y, 0.0f, 0.1f);
    game.StepSeconds(0.6);
    ExpectNear(t->position(), {4, 0, 0});
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessAskedNot) {
    // From 350 to 10 the short way is 20 degrees up through 0, so the half-way reading is about 0.
    // The long way round would read about 180.
    t->SetEulerAngles({0, 0, 350});
    Tween::Rotate(t, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
    game.StepSeconds(0.25);
    EXPECT_NEAR(Mathf::DeltaAngle(0, t->eulerAngles().z), 0.0f, 1.0f);  // through 0, not through 180
    auto* spinner = GameObject::Create("Spinner")->transform();
    // 360 degrees is the same orientation as 0, so the short way would not turn at all. This mode
    // goes through the full turn, reaching 180 at half time.
    Tween::LocalRotate(spinner, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    game.StepSeconds(0.5);
    EXPECT_NEAR(spinner->localEulerAngles().z, 180.0f, 4.0f);
}

TEST_F(TweenTest, SequencePlacesTweensAndRunsSameTimeCallbacksInOrder) {
    std::vector<std::string> log;
    // Builds a callback that writes its name with the current frame number, so the log shows both
    // the order and which callbacks shared a frame. The name is captured by value because the
    // callback runs long after note returns.
    auto note = [&](std::string s) {
        return [&log, s] { log.push_back(s + "@" + std::to_string(Time::frameCount())); };
    };
    auto* other = GameObject::Create("Other")->transform();
    // Append places a child at the end of the sequence, Join at the start of the last appended
    // tween, and Insert at a given time. The end is the latest end of any child, so the joined
    // move carries it to 2.25 although the scale beside it stops at 1.75.
    auto seq = Sequence::Create();
    seq.AppendCallback(note("start"))
        .Append(Tween::Scale(t, 2.0f, 0.25f).SetEase(Ease::Linear))  // 0 .. 0.25
        .AppendInterval(1.0f)                                         // .. 1.25
        .Append(Tween::Scale(t, 1.0f, 0.5f))                          // 1.25 .. 1.75
        .Join(Tween::LocalMoveX(other, 3.0f, 1.0f))                   // 1.25 .. 2.25
        .Insert(0.5f, Tween::LocalMoveY(t, 1.0f, 0.25f).OnComplete(note("inserted done")))
        .InsertCallback(2.25f, note("first"))
        .AppendCallback(note("second"))
        .InsertCallback(2.25f, note("third"))
        .OnComplete(note("complete"));
    // The sum is 0.25 + 1.0 for the first scale and the pause, then 1.0 for the longer of the
    // joined pair. The insert at 0.5 ends at 0.75 and adds nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    game.Step();  // frame 1: the callback at 0 runs
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"}));
    game.StepSeconds(0.25);
    ExpectNear(t->localScale(), {2, 2, 2}, 0.05f);
    game.StepSeconds(0.5);  // 0.77 s: the inserted move has finished, the interval holds the scale
    EXPECT_FLOAT_EQ(t->localPosition().y, 1.0f);
    ExpectNear(t->localScale(), {2, 2, 2});
    EXPECT_FLOAT_EQ(other->localPosition().x, 0.0f);
    game.StepSeconds(0.75);  // 1.52 s: both joined tweens are running
    EXPECT_GT(t->localScale().x, 1.0f);
    EXPECT_LT(t->localScale().x, 2.0f);
    EXPECT_GT(other->localPosition().x, 0.0f);
    // Two entries are in the log by now, the start and the inserted tween's completion. The next
    // stretch should add four.
    int before = static_cast<int>(log.size());
    game.StepSeconds(1.0);
    ExpectNear(t->localScale(), {1, 1, 1});
    EXPECT_FLOAT_EQ(other->localPosition().x, 3.0f);
    // An assertion, because the lines below index into the log and must not run when it is too
    // short.
    ASSERT_EQ(static_cast<int>(log.size()), before + 4);
    // The three callbacks at 2.25 s came in one frame, in the order they were added, then the completion.
    std::string frame = log[before].substr(log[before].find('@'));
    EXPECT_EQ(log[before], "first" + frame);
    EXPECT_EQ(log[before + 1], "second" + frame);
    EXPECT_EQ(log[before + 2], "third" + frame);
    EXPECT_EQ(log[before + 3], "complete" + frame);
    // rfind with position 0 tests for a prefix, leaving the frame number out of the comparison.
    EXPECT_EQ(log[1].rfind("inserted done", 0), 0u);
}

TEST_F(TweenTest, SequencePrependLoopsAndCompleteFromItsOwnCallback) {
    std::vector<std::string> log;
    auto seq = Sequence::Create();
    // A prepend shifts what is already there: the move goes from 0 .. 0.5 to 0.5 .. 1, with its
    // end callback at 1. The callback prepended after the interval lands in front of it, at 0.
    seq.Append(Tween::LocalMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("end"); })
        .PrependInterval(0.5f)
        .PrependCallback([&] { log.push_back("begin"); })
        .SetLoops(2);
    // Passing false leaves the loops out: one pass is 1 s, both take 2 s.
    EXPECT_FLOAT_EQ(seq.Duration(false), 1.0f);
    game.StepSeconds(0.5);
    EXPECT_NEAR(t->localPosition().x, 0.0f, 0.05f);  // still in the prepended pause
    game.StepSeconds(0.6);                           // into the second loop: back at the start
    EXPECT_LT(t->localPosition().x, 0.3f);
    // At 2.1 s both passes are over and the value rests at the end of the second.
    game.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "begin", "end"}));

    // A callback that completes its own sequence: what remains runs at once, in order.
    log.clear();
    auto* other = GameObject::Create("Other")->transform();
    // The handle is declared before the callbacks are built because one of them captures it by
    // reference and uses it to complete the sequence that is running it.
    Sequence self;
    self = Sequence::Create();
    self.AppendCallback([&] {
            log.push_back("a");
            self.Complete();
        })
        .Append(Tween::LocalMoveY(other, 5.0f, 1.0f))
        .AppendCallback([&] { log.push_back("b"); })
        .OnComplete([&] { log.push_back("done"); });
    // A single step is enough: the callback at 0 completes the sequence, which brings the
    // one-second move to its end and runs the later callbacks within the same frame.
    game.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "done"}));
    EXPECT_FLOAT_EQ(other->localPosition().y, 5.0f);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, SequencesRefuseBadChildrenAndLateAdditions) {
    LogCapture logs;
    Tween running = Tween::MoveX(t, 1.0f, 1.0f);
    // This step starts the tween, which is what makes it unfit to become a child.
    game.Step();
    auto seq = Sequence::Create();
    // Three refusals: a tween already running, an empty handle, and the sequence itself. Each is
    // logged and skipped, and the chain goes on.
    seq.Append(running).Append(Tween()).Append(seq);
    EXPECT_EQ(logs.Count("cannot add"), 3);
    EXPECT_TRUE(running.IsPlaying());  // still run on its own
    // The sequence still takes children after the refusals. It closes to them once a step has
    // started it, even though its 0.1 s is not over.
    seq.AppendInterval(0.1f);
    game.Step();
    seq.AppendCallback([] {});
    EXPECT_TRUE(logs.Contains("has already started"));
}

namespace {
class Waiter : public Behaviour {
    ENGINE_OBJECT_INLINE(Waiter, Behaviour)
public:
    bool resumed = false;
    // The handle is taken by value so that the coroutine keeps its own copy while suspended; a
    // reference could outlive the caller's variable.
    Routine Wait(Tween tw) {
        co_await tw.WaitForCompletion();
        resumed = true;
    }
};
}  // namespace

TEST_F(TweenTest, WaitForCompletionResumesARoutine) {
    auto* w = box->AddComponent<Waiter>();
    Tween tw = Tween::Scale(t, 2.0f, 0.3f);
    w->StartRoutine(w->Wait(tw));
    // Short of the tween's 0.3 s, so the routine must still be waiting; the next 0.2 s takes it
    // past the end.
    game.StepSeconds(0.2);
    EXPECT_FALSE(w->resumed);
    game.StepSeconds(0.2);
    EXPECT_TRUE(w->resumed);
}

namespace {
// A component with a colour and a size, registered as animatable as the renderers and the UI will be.
class Panel : public Behaviour {
    ENGINE_OBJECT_INLINE(Panel, Behaviour)
public:
    Color color = Color::white();
    Vector2 size{100, 50};
};
// The lambda is called on the spot, so the registration runs while statics are initialised, ahead
// of the tests. The constant exists just to trigger it. Each property pairs a getter with a setter
// under a name, and its type is part of the registration.
const bool panelRegistered = [] {
    AnimatableProperties::Register<Panel, Color>(
        "color", [](Panel& p) { return p.color; }, [](Panel& p, Color c) { p.color = c; });
    AnimatableProperties::Register<Panel, Vector2>(
        "sizeDelta", [](Panel& p) { return p.size; }, [](Panel& p, Vector2 s) { p.size = s; });
    return true;
}();
}  // namespace

TEST_F(TweenTest, RegisteredPropertiesTweenByName) {
    auto* p = box->AddComponent<Panel>();
    // The fade uses the default ease, so at half time alpha is near 0.25; the bounds merely ask
    // that it is under way. The linear size is then half way from 100 to 200.
    Tween::Fade(p, 0.0f, 0.5f);
    Tween::Size(p, {200, 50}, 0.5f).SetEase(Ease::Linear);
    game.StepSeconds(0.25);
    EXPECT_GT(p->color.a, 0.1f);
    EXPECT_LT(p->color.a, 0.9f);
    EXPECT_FLOAT_EQ(p->color.g, 1.0f);  // a fade moves the alpha only
    EXPECT_NEAR(p->size.x, 150.0f, 3.0f);
    game.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(p->color.a, 0.0f);
    EXPECT_EQ(p->size, Vector2(200, 50));
    Tween::Color(p, Color::red(), 0.2f);
    // The generic form names the property and its value type directly, here on a transform rather
    // than the panel.
    Tween::Property<Vector3>(t, "localScale", {2, 2, 2}, 0.2f);
    game.StepSeconds(0.3);
    EXPECT_EQ(p->color, Color::red());
    ExpectNear(t->localScale(), {2, 2, 2});

    LogCapture logs;
    EXPECT_FALSE(Tween::Size(t, {1, 1}, 0.2f));  // a transform has no size
    // The name exists but was registered as a colour, so asking for a float is refused with its
    // own message. A refused tween comes back as an empty handle that tests false.
    EXPECT_FALSE(Tween::Property<float>(p, "color", 1.0f, 0.2f));
    EXPECT_FALSE(Tween::Fade(nullptr, 1.0f, 0.2f));
    EXPECT_TRUE(logs.Contains("has no animatable property"));
    EXPECT_TRUE(logs.Contains("the property is a colour, not a number"));
}
