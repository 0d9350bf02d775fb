#pragma once
// A sequence: tweens and callbacks on one timeline, played as one tween (delay, loops, yoyo, kill,
// complete). Build it at once, before its first frame; tweens put into it belong to it from then on.
// Callbacks at the same time run in the order they were added; Complete runs every callback still due.
//
//   auto seq = Sequence::Create();
//   seq.Append(Tween::Scale(icon, 1.0f, 0.25f)).AppendInterval(1.0f)
//      .Append(Tween::Scale(icon, 0.5f, 1.5f)).Join(Tween::LocalMove(icon, target, 2.0f))
//      .AppendCallback([] { ... });
#include <functional>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;  // empty handle
    static Sequence Create();

    // At the end.
    Sequence& Append(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    // At the start of the last thing added.
    Sequence& Join(const Tween& tween);
    // At a time from the start.
    Sequence& Insert(float time, const Tween& tween);
    Sequence& InsertCallback(float time, std::function<void()> fn);
    // At the start, moving everything else later (callbacks move nothing).
    Sequence& Prepend(const Tween& tween);
    Sequence& PrependInterval(float seconds);
    Sequence& PrependCallback(std::function<void()> fn);

    // The settings of Tween, returning the sequence. A sequence runs its timeline linearly (its own
    // ease is not used); the tweens in it keep theirs.
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUnscaledTime(bool unscaled = true) {
        Tween::SetUnscaledTime(unscaled);
        return *this;
    }
    Sequence& SetTarget(Object* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }

private:
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}
    detail::SequenceCore* Seq(const char* operation) const;
    bool Adopt(const Tween& tween, const char* operation) const;
};

}  // namespace engine
