#pragma once
// Routines: behaviour that spans frames, written as C++20 coroutines owned by a behaviour.
//
//   engine::Routine Door::Open() {
//       co_await engine::Seconds(0.5f);        // scaled time; a 0 s wait still yields one frame
//       co_await engine::Until([&] { return ready; });
//       co_await SomeOtherRoutine();           // runs nested; stops with this one
//   }
//   StartRoutine(Open());                      // the first step runs inside this call
//
// A routine stops when its owner is deactivated, disabled or destroyed. Waiting on a routine that was
// stopped never resumes.
//
// GCC 12 destroys a lambda that is made inside a co_await expression twice (and the members of a braced
// temporary there), so conditions written in place may capture only what is trivially destructible
// (pointers, references, numbers); Until and While refuse anything else at compile time. To wait on a
// condition that holds a string or a handle, make the lambda a named local first and pass that.
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Behaviour;
class AsyncOperation;
struct RoutineState;

// Awaitable waits.
struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
namespace detail {
template <class F>
constexpr void CheckConditionCapture() {
    if constexpr (!std::is_lvalue_reference_v<F>)
        static_assert(std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "a condition made inside co_await may capture only pointers, references and plain values "
                      "(GCC 12 destroys it twice); make it a named local first");
}
}  // namespace detail

// Resumes once the condition is true (at once when it already is).
struct Until {
    template <class F>
        requires std::is_invocable_r_v<bool, F&>
    explicit Until(F&& f) : condition(std::forward<F>(f)) {
        detail::CheckConditionCapture<F>();
    }
    std::function<bool()> condition;
};
// Resumes once the condition is false (at once when it already is).
struct While {
    template <class F>
        requires std::is_invocable_r_v<bool, F&>
    explicit While(F&& f) : condition(std::forward<F>(f)) {
        detail::CheckConditionCapture<F>();
    }
    std::function<bool()> condition;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;  // started, not finished, not stopped
    bool IsDone() const;     // ran to its end
    bool IsStopped() const;
    explicit operator bool() const { return static_cast<bool>(state_); }
    bool operator==(const RoutineHandle&) const = default;
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct WaitAwaiter {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(NextFixedStep);
        WaitAwaiter await_transform(Seconds);
        WaitAwaiter await_transform(RealSeconds);
        WaitAwaiter await_transform(Until);
        WaitAwaiter await_transform(While);
        WaitAwaiter await_transform(Routine&& nested);
        WaitAwaiter await_transform(const RoutineHandle& other);
        WaitAwaiter await_transform(const std::shared_ptr<AsyncOperation>& op);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

// Runs and resumes the routines of all behaviours.
class RoutineScheduler {
public:
    enum class Phase { Update, EndOfFrame, FixedStep };

    static RoutineScheduler& Get();
    RoutineHandle Start(Routine routine, Behaviour* owner);
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const Behaviour* owner);
    void Tick(Phase phase);
    int RunningCount() const;
    void Clear();  // stops everything (application shutdown)

    struct Impl;
    RoutineScheduler();
    ~RoutineScheduler();

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
