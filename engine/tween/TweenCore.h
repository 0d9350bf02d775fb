#pragma once
// The state and clock of one tween or sequence, shared by its handles and the tween manager. Game code uses
// the Tween and Sequence handles; this is their machinery.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/object/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a looping tween starts its next loop: from the start again, or backwards from the end.
enum class LoopType { Restart, Yoyo };
ENGINE_ENUM(LoopType, Restart, Yoyo)

namespace detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    float duration = 0;  // one loop, without the delay
    float delay = 0;
    int loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = 0, period = 0;
    bool unscaled = false;
    const Object* target = nullptr;
    std::shared_ptr<ObjectLife> targetLife;
    std::function<void()> onComplete, onUpdate;

    // Run-time state.
    bool killed = false;
    bool completed = false;
    bool paused = false;
    bool started = false;     // start values taken (after the delay)
    bool inSequence = false;  // driven by a sequence, not by the manager
    int loopIndex = 0;

    virtual bool IsSequence() const { return false; }
    bool TargetDead() const { return targetLife && !targetLife->object; }
    bool IsPlaying() const { return !killed && !completed && !paused; }
    // Delay plus all loops; endless loops count once.
    double SpanInSequence() const;

    // One frame of a tween run by the manager.
    void Advance(double dt);
    // As a child of a sequence: shows the tween `t` seconds after its place in the sequence.
    void GotoTime(double t);
    // Back to the start values (a parent sequence beginning its next loop).
    void Rewind();
    // Jumps to the end (the end of the current loop when endless) and completes.
    void Complete();
    void Kill();

protected:
    virtual void Startup() {}
    // Shows position `pos` (0 to duration) of the current loop.
    virtual void Render(double pos) = 0;
    virtual void OnRewind() {}
    virtual void OnKilled() {}
    static void Call(const std::function<void()>& fn);

    double lastPos = 0;    // the position shown last
    bool loopFresh = true; // nothing shown yet in this loop (callbacks at 0 are still due)

private:
    void StartIfNeeded();
    void Step(double remaining);
    void Show(double pos);
    void Finish();
    void BeginLoop(int index);

    float delayElapsed_ = 0;
    double loopTime_ = 0;  // time into the current loop
    bool updating_ = false;
    bool pendingComplete_ = false;
};

// A tween of values: start values taken by `startup`, then `apply` with the eased progress.
class Tweener : public TweenCore {
public:
    std::function<void()> startup;
    std::function<void(float eased)> apply;
    float linear = 0;  // the un-eased progress being shown


protected:
    void Startup() override;
    void Render(double pos) override;
    void OnRewind() override;
};

}  // namespace detail
}  // namespace engine
