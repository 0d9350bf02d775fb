#pragma once
// Tweens: values that move over time with an ease, run by the tween manager each frame (after routines,
// before the animators). A Tween is a handle; copies share the tween. A tween starts by itself; it takes
// its start value when its delay has passed, and it is gone (inactive) once it completed or was killed.
//
//   Tween::MoveY(transform, 2.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
//
// A tween bound to a target (the transform or component it moves, or SetTarget) stops without callbacks
// when that target is destroyed, and can be killed by target. Scaled tweens stop at time scale 0;
// SetUnscaledTime keeps one running.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimatableProperties.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

// Rotation tweens: the shortest way to the end angles, or literally from the start angles to the end ones
// (a full turn to 360).
enum class RotateMode { Fast, FastBeyond360 };

class Tween {
public:
    Tween() = default;  // an empty handle: every operation does nothing
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // ---- Transforms (world or local position, one axis, rotation in Euler degrees, scale) ----
    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween MoveX(Transform* t, float end, float duration);
    static Tween MoveY(Transform* t, float end, float duration);
    static Tween MoveZ(Transform* t, float end, float duration);
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween LocalMoveZ(Transform* t, float end, float duration);
    static Tween Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float uniformEnd, float duration);

    // ---- Effects that end where they started ----
    // Punch: swings towards `punch` and back, `vibrato` swings a second; `elasticity` (0..1) is how far it
    // swings past the rest the other way. Local position, local scale, local Euler angles.
    static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Shake: random offsets `vibrato` times a second within `strength`, each direction at most
    // `randomness` degrees away from the reverse of the last, fading out when asked. A single strength
    // shakes x and y (position) or z (rotation), as suits a 2D scene.
    static Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    // Jump: to `end` (world or local position) in `numJumps` hops of height `jumpPower`.
    static Tween Jump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
    static Tween LocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);

    // ---- Registered properties of any component (see AnimatableProperties) ----
    static Tween Color(Object* target, engine::Color end, float duration);  // "color"
    static Tween Fade(Object* target, float endAlpha, float duration);      // "alpha", else "color".a
    static Tween Size(Object* target, Vector2 end, float duration);         // "sizeDelta"
    // A property or channel path ("fillAmount", "color.a", "anchoredPosition") of a matching kind.
    template <class V>
    static Tween Property(Object* target, std::string_view path, V end, float duration) {
        return PropertyTo(target, path, PropertyTraits<V>::To(end), PropertyTraits<V>::kind, duration);
    }

    // ---- Anything with a getter and a setter (float, Vector2, Vector3, Color) ----
    template <class V>
    static Tween To(std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
        return To<V>(nullptr, std::move(getter), std::move(setter), end, duration);
    }
    // The same bound to a target's life.
    template <class V>
    static Tween To(Object* target, std::function<V()> getter, std::function<void(V)> setter, V end,
                    float duration);

    // ---- All tweens ----
    // Kills the tweens bound to `target` (not those inside sequences); returns how many.
    static int KillTweensOf(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);  // a playing tween is bound to it
    static int PlayingCount();

    // ---- Settings (before the tween starts, except the callbacks) ----
    Tween& SetEase(Ease ease, float overshootOrAmplitude = 0, float period = 0);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& SetTarget(Object* target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);

    // ---- Control ----
    void Kill(bool complete = false);
    void Complete();  // jumps to the end and runs the completion callback
    void Pause();
    void Play();

    bool IsActive() const { return core_ && !core_->killed; }
    bool IsPlaying() const { return core_ && core_->IsPlaying(); }
    bool IsComplete() const { return core_ && core_->completed; }
    float Duration(bool includeLoops = true) const;
    const Object* target() const { return core_ ? core_->target : nullptr; }
    // `co_await tween.WaitForCompletion();` resumes once the tween completed or was killed.
    Until WaitForCompletion() const;

    explicit operator bool() const { return static_cast<bool>(core_); }
    bool operator==(const Tween& o) const { return core_ == o.core_; }
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    // Hands a new tween to the manager.
    static Tween Start(std::shared_ptr<detail::TweenCore> core, const Object* target);
    static Tween PropertyTo(Object* target, std::string_view path, PropertyValue end, PropertyKind kind,
                            float duration);

    std::shared_ptr<detail::TweenCore> core_;
};

// Interpolation of the tweenable value types (unclamped: back and elastic eases overshoot).
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) { return a + (b - a) * t; }

template <class V>
Tween Tween::To(Object* target, std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
    struct State {
        V start{}, end{};
    };
    auto s = std::make_shared<State>();
    s->end = end;
    auto core = std::make_shared<detail::Tweener>();
    core->duration = duration;
    core->startup = [s, getter] { s->start = getter(); };
    core->apply = [s, setter](float t) { setter(TweenLerp(s->start, s->end, t)); };
    return Start(core, target);
}

}  // namespace engine
