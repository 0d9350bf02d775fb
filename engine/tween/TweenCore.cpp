/*
 * Runs the clock of a tween, either by frame steps or by jumping to a time set by a parent
 * sequence. Advance uses up the delay, takes the start values once and lets Step carry the time
 * through the loops; GotoTime works out loop and position directly from its argument. Both draw
 * through Show, which renders and then runs the update callback. Callbacks may call back into the
 * tween, so state flags are set before they run.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/object/World.h"

namespace engine::detail {

// A delay of 0.2 with 3 loops of 0.5 gives 1.7.
double TweenCore::SpanInSequence() const {
    return static_cast<double>(delay) + static_cast<double>(duration) * std::max(1, loops);
}

void TweenCore::Call(const std::function<void()>& fn) {
    if (fn) World::SafeCall(nullptr, "tween callback", fn);
}

void TweenCore::StartIfNeeded() {
    if (started) return;
    started = true;
    Startup();
}

// Renders before updating lastPos and loopFresh, so an override of Render can still compare with
// the position shown before.
void TweenCore::Show(double pos) {
    Render(pos);
    lastPos = pos;
    loopFresh = false;
    if (!killed) Call(onUpdate);
}

// Sets `completed` first, so a Complete call from the callback returns at once.
void TweenCore::Finish() {
    completed = true;
    Call(onComplete);
    if (!inSequence) Kill();
}

// Yoyo loops go on from where the last one ended, and a move to an earlier loop does not rewind
// either.
void TweenCore::BeginLoop(int index) {
    if (loopType == LoopType::Restart && index > loopIndex) {
        OnRewind();
        lastPos = 0;
        loopFresh = true;
    }
    loopIndex = index;
}

void TweenCore::Advance(double dt) {
    if (killed || completed || inSequence) return;
    // Comes before the pause test, so a paused tween also ends with its target.
    if (TargetDead()) {
        Kill();
        return;
    }
    if (paused) return;
    double remaining = dt;
    if (delayElapsed_ < delay) {
        delayElapsed_ += static_cast<float>(dt);
        if (delayElapsed_ < delay) return;
        // Passes on the time beyond the delay: delay 0.2, 0.19 elapsed and a step of 0.03 leave
        // 0.02 for the first loop.
        remaining = delayElapsed_ - delay;
        delayElapsed_ = delay;
    }
    updating_ = true;
    StartIfNeeded();
    Step(remaining);
    updating_ = false;
}

// Spends the time loop by loop, showing each loop's end on the way. With d = 1, 0.9 elapsed and
// 0.3 to spend, it shows 1, begins the next loop and shows 0.2.
void TweenCore::Step(double remaining) {
    const double d = duration;
    // Without a length no time would be used up, so it shows once and finishes, whatever the loop
    // count.
    if (d <= 0) {
        Show(0);
        if (!killed) Finish();
        return;
    }
    while (!killed && !completed) {
        if (pendingComplete_) {
            pendingComplete_ = false;
            if (loops < 0) loops = loopIndex + 1;
            // Infinite time makes each remaining loop run to its end, until the loop count stops
            // it.
            remaining = std::numeric_limits<double>::infinity();
        }
        const bool forward = !(loopType == LoopType::Yoyo && loopIndex % 2 == 1);
        if (loopTime_ + remaining < d) {
            loopTime_ += remaining;
            Show(forward ? loopTime_ : d - loopTime_);
            if (pendingComplete_) continue;  // completed from its own callback
            break;
        }
        remaining -= d - loopTime_;
        loopTime_ = d;
        Show(forward ? d : 0);
        if (killed) break;
        if (pendingComplete_) {
            pendingComplete_ = false;
            if (loops < 0) loops = loopIndex + 1;
            remaining = std::numeric_limits<double>::infinity();
        }
        if (loops >= 0 && loopIndex + 1 >= loops) {
            Finish();
            break;
        }
        // Endless loops skip whole double loops of a huge step (keeps the yoyo direction).
        if (loops < 0 && remaining > 4 * d) remaining = std::fmod(remaining, 2 * d);
        BeginLoop(loopIndex + 1);
        loopTime_ = 0;
    }
}

// Ignores `paused` and the frame clock. With delay 0.2, duration 0.5 and 3 loops, t = 1.3 gives e
// = 1.1, so loop 2 at 0.1.
void TweenCore::GotoTime(double t) {
    if (killed) return;
    if (TargetDead()) {
        killed = true;
        return;
    }
    double e = t - delay;
    if (e < 0) {
        // Before its start (a parent running backwards): show the start values again.
        if (started && lastPos != 0) Show(0);
        completed = false;
        return;
    }
    StartIfNeeded();
    const double d = duration;
    const int n = std::max(1, loops);
    if (d <= 0 || e >= d * n) {
        int last = n - 1;
        if (last != loopIndex) BeginLoop(last);
        bool forward = !(loopType == LoopType::Yoyo && last % 2 == 1);
        Show(forward ? d : 0);
        if (!completed && !killed) {
            completed = true;
            Call(onComplete);
        }
        return;
    }
    // Cleared so that onComplete runs again if the parent passes the end once more.
    completed = false;
    int index = static_cast<int>(std::floor(e / d));
    double local = e - index * d;
    if (index != loopIndex) BeginLoop(index);
    bool forward = !(loopType == LoopType::Yoyo && index % 2 == 1);
    Show(forward ? local : d - local);
}

void TweenCore::Rewind() {
    if (!started) return;
    loopIndex = 0;
    OnRewind();
    lastPos = 0;
    loopFresh = true;
    completed = false;
}

// During an update it just leaves a request, which the running Step picks up; a nested Step would
// disturb its loop state.
void TweenCore::Complete() {
    if (killed || completed || inSequence) return;
    if (updating_) {
        pendingComplete_ = true;
        return;
    }
    if (TargetDead()) {
        Kill();
        return;
    }
    updating_ = true;
    delayElapsed_ = delay;
    StartIfNeeded();
    pendingComplete_ = true;
    Step(0);
    updating_ = false;
}

void TweenCore::Kill() {
    if (killed) return;
    killed = true;
    OnKilled();
}

void Tweener::Startup() {
    if (startup) startup();
}

// Calls Render instead of Show, so a rewind does not run onUpdate.
void Tweener::OnRewind() { Render(0); }

void Tweener::Render(double pos) {
    // A zero duration counts as full progress, so such a tween shows its end value.
    float t = duration > 0 ? static_cast<float>(pos / duration) : 1.0f;
    linear = t;
    if (apply) apply(EvaluateEase(ease, t, overshoot, period));
}

}  // namespace engine::detail
