/*
 * Runs coroutines a step at a time. Start moves the coroutine into a shared RoutineState, lists it
 * as live and runs its first step. Each co_await then goes through an await_transform, which
 * either lets the coroutine carry on or records in the state what it waits for, and Tick resumes
 * it once Ready says that wait is over. A routine waiting on another one is resumed by that one's
 * Finish instead. The state outlives the coroutine frame, so handles can still tell done from
 * stopped.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/World.h"
#include "engine/resources/AsyncOperation.h"

namespace engine {

// The promise inside the frame holds a shared pointer to this state, and h leads back to that
// frame, so the two keep each other alive until DestroyFrame breaks the loop. Waiters are weak, so
// being waited on does not keep a routine's state alive.
struct RoutineState {
    enum class Wait { None, Frame, EndOfFrame, Fixed, Scaled, Real, Until, While, Routine, Async };
    std::coroutine_handle<Routine::promise_type> h;
    Behaviour* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    Wait wait = Wait::None;
    uint64_t frame = 0;
    uint64_t fixedStep = 0;
    double until = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;
    std::shared_ptr<AsyncOperation> op;
    std::vector<std::shared_ptr<RoutineState>> nested;  // stopped together with this one
    std::vector<std::weak_ptr<RoutineState>> waiters;    // routines waiting on this one
    bool running = false, done = false, stopped = false;

    void DestroyFrame() {
        if (h) {
            auto copy = h;
            // Cleared before the destroy: destructors of the coroutine's locals may run code that
            // reaches this state again, and it must then find no handle.
            h = {};
            copy.destroy();
        }
    }
};

struct RoutineScheduler::Impl {
    std::vector<std::shared_ptr<RoutineState>> live;

    void Resume(const std::shared_ptr<RoutineState>& s) {
        // The running test matters when a routine's own step leads back here, because resuming a
        // coroutine that is not suspended is undefined.
        if (s->done || s->stopped || !s->h || s->running) return;
        s->wait = RoutineState::Wait::None;
        s->running = true;
        s->h.resume();
        s->running = false;
        // Stop was called during the step and left the frame alone because it was still executing.
        // It has suspended or ended by now and can be freed; its waiters are not resumed.
        if (s->stopped) {
            s->DestroyFrame();
            Remove(s);
            return;
        }
        if (s->h.done()) Finish(s);
    }

    void Finish(const std::shared_ptr<RoutineState>& s) {
        s->done = true;
        s->DestroyFrame();
        Remove(s);
        // Waiters go on inside this call, not in the next frame. One that has meanwhile been
        // stopped, or waits for something else, is passed over.
        auto waiters = std::move(s->waiters);
        for (auto& w : waiters)
            if (auto p = w.lock(); p && p->wait == RoutineState::Wait::Routine && p->awaited == s) Resume(p);
    }

    // Marks the routine first and then stops the children it awaited, so a call coming back to it
    // returns at once. A routine in the middle of a step keeps its frame until Resume regains
    // control.
    void Stop(const std::shared_ptr<RoutineState>& s) {
        if (!s || s->done || s->stopped) return;
        s->stopped = true;
        auto nested = std::move(s->nested);
        for (auto& n : nested) Stop(n);
        if (!s->running) {
            s->DestroyFrame();
            Remove(s);
        }
    }

    void Remove(const std::shared_ptr<RoutineState>& s) { std::erase(live, s); }

    // With the frame test, a wait begun in frame 10 ends in frame 11 at the earliest. EndOfFrame
    // and Async have no such test and can end in the frame they began in; Fixed compares step
    // counts instead.
    bool Ready(RoutineState& s, Phase phase) {
        uint64_t f = Time::frameCount();
        switch (s.wait) {
            case RoutineState::Wait::None: return phase == Phase::Update && f > s.frame;
            case RoutineState::Wait::Frame: return phase == Phase::Update && f > s.frame;
            case RoutineState::Wait::EndOfFrame: return phase == Phase::EndOfFrame;
            case RoutineState::Wait::Fixed: return phase == Phase::FixedStep && Time::fixedStepCount() > s.fixedStep;
            case RoutineState::Wait::Scaled: return phase == Phase::Update && f > s.frame && Time::time() >= s.until;
            case RoutineState::Wait::Real:
                return phase == Phase::Update && f > s.frame && Time::realtimeSinceStartup() >= s.until;
            case RoutineState::Wait::Until: return phase == Phase::Update && f > s.frame && Check(s, true);
            case RoutineState::Wait::While: return phase == Phase::Update && f > s.frame && !Check(s, true);
            case RoutineState::Wait::Routine: return false;  // resumed by the awaited routine's end
            case RoutineState::Wait::Async: return phase == Phase::Update && (!s.op || s.op->isDone());
        }
        return false;
    }

    // Gives the fallback when there is no condition or the call ends without setting a result. At
    // the co_await, Until passes true and While passes false, so with an empty condition both go
    // on without waiting.
    static bool Check(RoutineState& s, bool fallback) {
        if (!s.condition) return fallback;
        bool r = fallback;
        World::SafeCall(s.owner, "routine condition", [&] { r = s.condition(); });
        return r;
    }
};

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) {}
// Clear needs impl_, so it runs here, before the members are destroyed.
RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler s;
    return s;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    auto s = std::make_shared<RoutineState>();
    s->owner = owner;
    s->ownerLife = owner ? owner->Life() : nullptr;
    s->frame = Time::frameCount();
    // Without an owner the routine never runs: its frame is freed and the caller gets a handle
    // that reads as stopped.
    if (!routine.valid() || !owner) {
        s->stopped = true;
        if (routine.valid()) routine.Release().destroy();
        return RoutineHandle(s);
    }
    s->h = routine.Release();
    // Must be set before the first Resume, since the await_transform functions write to this
    // state.
    s->h.promise().state = s;
    impl_->live.push_back(s);
    impl_->Resume(s);
    return RoutineHandle(s);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) { impl_->Stop(handle.state()); }

void RoutineScheduler::StopAllOwnedBy(const Behaviour* owner) {
    auto snapshot = impl_->live;
    for (auto& s : snapshot)
        if (s->owner == owner) impl_->Stop(s);
}

void RoutineScheduler::Tick(Phase phase) {
    if (impl_->live.empty()) return;
    // A copy, because a resumed routine may start, finish or stop others and so change the live
    // list. Routines started during this tick are first looked at in the next one.
    auto snapshot = impl_->live;
    for (auto& s : snapshot) {
        if (s->done || s->stopped || s->running) continue;
        // The life record is tested before owner is dereferenced, as the pointer may outlast the
        // behaviour.
        if (!s->ownerLife || !s->ownerLife->object || !s->owner->isActiveAndEnabled()) {
            impl_->Stop(s);
            continue;
        }
        if (impl_->Ready(*s, phase)) impl_->Resume(s);
    }
}

int RoutineScheduler::RunningCount() const { return static_cast<int>(impl_->live.size()); }

void RoutineScheduler::Clear() {
    auto snapshot = impl_->live;
    for (auto& s : snapshot) impl_->Stop(s);
    impl_->live.clear();
}

bool RoutineHandle::IsRunning() const { return state_ && !state_->done && !state_->stopped; }
bool RoutineHandle::IsDone() const { return state_ && state_->done; }
bool RoutineHandle::IsStopped() const { return state_ && state_->stopped; }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

Routine Routine::promise_type::get_return_object() { return Routine(Handle::from_promise(*this)); }

// Logs the exception and swallows it, so the routine counts as done, not stopped, and its waiters
// are resumed.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Exception in a routine{}: {}",
                   (state && state->owner ? " of " + state->owner->TypeName() + " \"" + state->owner->name + "\"" : ""),
                   e.what());
    } catch (...) {
        Log::Error("Unknown exception in a routine");
    }
    // The routine ends here; final_suspend follows.
}

namespace {
// The returned false makes the coroutine suspend. Both counters are noted so that Ready can tell a
// later frame or step from the present one.
Routine::WaitAwaiter Suspend(const std::shared_ptr<RoutineState>& s, RoutineState::Wait w) {
    s->wait = w;
    s->frame = Time::frameCount();
    s->fixedStep = Time::fixedStepCount();
    return {false};
}
}  // namespace

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) { return Suspend(state, RoutineState::Wait::Frame); }
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return Suspend(state, RoutineState::Wait::EndOfFrame);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFixedStep) {
    return Suspend(state, RoutineState::Wait::Fixed);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    auto a = Suspend(state, RoutineState::Wait::Scaled);
    // At time 3.0 a wait of 0.5 gives 3.5, and the first later Update at or past that resumes the
    // routine.
    state->until = Time::time() + s.seconds;
    return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
    auto a = Suspend(state, RoutineState::Wait::Real);
    state->until = Time::realtimeSinceStartup() + s.seconds;
    return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Until u) {
    state->condition = std::move(u.condition);
    if (RoutineScheduler::Impl::Check(*state, true)) return {true};
    return Suspend(state, RoutineState::Wait::Until);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(While w) {
    state->condition = std::move(w.condition);
    if (!RoutineScheduler::Impl::Check(*state, false)) return {true};
    return Suspend(state, RoutineState::Wait::While);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    // The child shares the owner and runs its first step here. If that already finishes it, the
    // parent goes on without suspending.
    RoutineHandle child = RoutineScheduler::Get().Start(std::move(nested), state->owner);
    auto cs = child.state();
    if (cs->done) return {true};
    state->nested.push_back(cs);
    cs->waiters.push_back(state);
    auto a = Suspend(state, RoutineState::Wait::Routine);
    state->awaited = cs;
    return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    auto cs = other.state();
    if (!cs || cs->done) return {true};
    // Unlike a nested routine, the other one is not added to nested, so stopping this routine
    // leaves it running.
    cs->waiters.push_back(state);
    auto a = Suspend(state, RoutineState::Wait::Routine);
    state->awaited = cs;
    return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& op) {
    if (!op || op->isDone()) return {true};
    auto a = Suspend(state, RoutineState::Wait::Async);
    state->op = op;
    return a;
}

}  // namespace engine
