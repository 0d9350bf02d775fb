// The transform tweens of Tween: moves, rotations, scales, and the punch, shake and jump effects.
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

using Core = std::shared_ptr<detail::Tweener>;

// Selects which transform property a tween drives, so that the builders below share one body for
// world and local variants. Read and Write must map a value to the same property, or a tween would
// start from one property and move another.
enum class Channel { Position, LocalPosition, LocalScale, EulerAngles, LocalEulerAngles };

Vector3 Read(const Transform& t, Channel c) {
    switch (c) {
        case Channel::Position: return t.position();
        case Channel::LocalPosition: return t.localPosition();
        case Channel::LocalScale: return t.localScale();
        case Channel::EulerAngles: return t.eulerAngles();
        case Channel::LocalEulerAngles: return t.localEulerAngles();
    }
    // Reached only by a value outside the enum; the switch covers each named channel.
    return {};
}

void Write(Transform& t, Channel c, Vector3 v) {
    switch (c) {
        case Channel::Position: t.SetPosition(v); break;
        case Channel::LocalPosition: t.SetLocalPosition(v); break;
        case Channel::LocalScale: t.SetLocalScale(v); break;
        case Channel::EulerAngles: t.SetEulerAngles(v); break;
        case Channel::LocalEulerAngles: t.SetLocalEulerAngles(v); break;
    }
}

// Tested before a builder runs, so a null transform logs an error and the caller gets an empty
// handle, whose setters and controls do nothing.
bool Check(Transform* t, const char* what) {
    if (!t) Log::Error("Tween::{}: no transform", what);
    return t != nullptr;
}

// Sets the duration alone; ease, loops and delay stay at the TweenCore defaults until a setter on
// the handle changes them.
Core NewCore(float duration) {
    auto core = std::make_shared<detail::Tweener>();
    core->duration = duration;
    return core;
}

// All of a vector channel; `axis` 0..2 moves only that component and leaves the others as they are then.
Core VectorTween(Transform* t, Channel c, Vector3 end, int axis, float duration) {
    // Shared between both lambdas: startup fills it once the delay has passed, and apply reads it
    // on each frame after that.
    auto start = std::make_shared<Vector3>();
    Core core = NewCore(duration);
    core->startup = [start, t, c] { *start = Read(*t, c); };
    core->apply = [start, t, c, end, axis](float k) {
        Vector3 v = TweenLerp(*start, end, k);
        // Takes the other two components from the transform at this moment, not from the start
        // value. MoveX and MoveY can therefore run together on one transform without undoing each
        // other's axis.
        if (axis >= 0) {
            Vector3 now = Read(*t, c);
            float* dst = axis == 0 ? &now.x : axis == 1 ? &now.y : &now.z;
            *dst = axis == 0 ? v.x : axis == 1 ? v.y : v.z;
            v = now;
        }
        Write(*t, c, v);
    };
    return core;
}

// Blends Euler angles component by component. The end is worked out in startup, because Fast
// depends on the angles the transform has when the tween starts.
Core RotateTween(Transform* t, Channel c, Vector3 endEuler, RotateMode mode, float duration) {
    struct State {
        Vector3 start, end;
    };
    auto s = std::make_shared<State>();
    Core core = NewCore(duration);
    core->startup = [s, t, c, endEuler, mode] {
        s->start = Read(*t, c);
        s->end = endEuler;
        // Replaces the end by the start plus the signed shortest difference. From 350 to 10 the
        // difference is 20, so the blend runs from 350 to 370 instead of back through 340 degrees.
        // FastBeyond360 keeps the given end, so 0 to 360 is a full turn.
        if (mode == RotateMode::Fast)
            s->end = {s->start.x + Mathf::DeltaAngle(s->start.x, endEuler.x),
                      s->start.y + Mathf::DeltaAngle(s->start.y, endEuler.y),
                      s->start.z + Mathf::DeltaAngle(s->start.z, endEuler.z)};
    };
    core->apply = [s, t, c](float k) { Write(*t, c, TweenLerp(s->start, s->end, k)); };
    return core;
}

// Effects are offsets from the start value that are zero at both ends, so they finish exactly at rest.
// `prepare` runs when the tween starts (shakes draw their random points then).
Core OffsetTween(Transform* t, Channel c, float duration, std::function<Vector3(float)> offsetAt,
                 std::function<void()> prepare = {}) {
    auto start = std::make_shared<Vector3>();
    Core core = NewCore(duration);
    // The offset functions already shape the motion over plain progress, so the default ease is
    // replaced. A later SetEase would still override this.
    core->ease = Ease::Linear;
    core->startup = [start, t, c, prepare] {
        *start = Read(*t, c);
        // Runs once per tween: Rewind leaves `started` set, so later loops replay the same
        // prepared data.
        if (prepare) prepare();
    };
    core->apply = [start, t, c, offsetAt](float k) { Write(*t, c, *start + offsetAt(k)); };
    return core;
}

// The offset is a sine wave times (1 - k). With vibrato 10 over 0.5 s there are 5 half-swings: at
// k = 0.1 the factor is 0.9, and at k = 0.3 it is -0.7, which elasticity 0.5 reduces to -0.35. A
// whole number of half-swings, at least one, keeps the sine at zero on both ends.
Core PunchTween(Transform* t, Channel c, Vector3 punch, float duration, int vibrato, float elasticity) {
    // Half-swings over the whole tween: the first towards the punch, the next ones alternating, shrinking.
    const float halfSwings = std::max(1.0f, std::round(static_cast<float>(std::max(1, vibrato)) * duration));
    const float back = Mathf::Clamp01(elasticity);
    return OffsetTween(t, c, duration, [punch, halfSwings, back](float k) {
        float s = std::sin(Mathf::PI * halfSwings * k) * (1 - k);
        // Scales just the swings away from the punch; with elasticity 0 they become flat pauses at
        // rest.
        if (s < 0) s *= back;
        return punch * s;
    });
}

// Moves through a list of random offsets that begins and ends at zero, blending linearly between
// neighbours. The list is shared because prepare fills it when the tween starts and the offset
// function reads it later.
Core ShakeTween(Transform* t, Channel c, float duration, Vector3 strength, int vibrato, float randomness,
                bool snapping, bool fadeOut) {
    auto points = std::make_shared<std::vector<Vector3>>();
    // Number of segments between points. Vibrato 10 over 0.5 s gives 5 segments and 6 points, 4 of
    // them random. The minimum of 2 leaves at least one random point, without which the shake
    // would not move.
    const int count = std::max(2, static_cast<int>(std::round(static_cast<float>(std::max(1, vibrato)) * duration)));
    auto prepare = [points, count, strength, randomness, fadeOut] {
        // Starts the list afresh with the zero offset, so the first segment leaves from rest.
        points->assign(1, Vector3::zero());
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 1; i < count; ++i) {
            // With 5 segments the random points are scaled by 0.8, 0.6, 0.4 and 0.2. Without
            // fading they keep full strength and the last segment alone brings the shake back to
            // rest.
            float decay = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
            // Turns to the opposite side, give or take `randomness`. With 0 the shake swings along
            // one line in x and y; with 90 the next direction is 90 to 270 degrees from the last.
            angle += 180.0f + Random::Range(-randomness, randomness);
            float rad = angle * Mathf::Deg2Rad;
            // x and y form a unit vector while z is drawn separately, so each component stays
            // within its own strength. A zero strength keeps that axis still.
            Vector3 dir{std::cos(rad), std::sin(rad), Random::Range(-1.0f, 1.0f)};
            points->push_back(Vector3::Scale(dir, strength) * decay);
        }
        points->push_back(Vector3::zero());
    };
    return OffsetTween(t, c, duration, [points, snapping](float k) {
        if (points->size() < 2) return Vector3::zero();
        // Maps progress to a segment and a fraction: with 6 points, k = 0.5 gives 2.5, halfway
        // between points 2 and 3.
        float f = k * static_cast<float>(points->size() - 1);
        // Capped at the second to last point so that i + 1 exists. At k = 1 with 6 points, i is 4
        // and the fraction 1, which lands exactly on the final zero.
        size_t i = std::min(points->size() - 2, static_cast<size_t>(std::max(0.0f, std::floor(f))));
        Vector3 v = Vector3::LerpUnclamped((*points)[i], (*points)[i + 1], f - static_cast<float>(i));
        // Rounds the offset, not the resulting position: a start of 0.3 moves to 1.3 or -0.7, not
        // to whole numbers.
        if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
        return v;
    }, prepare);
}

// Adds a parabola per hop to the blended path. 4 * local * (1 - local) is 0 at both ends of a hop
// and 1 in its middle, so jumpPower is the height above the path, in the units of the channel.
Core JumpTween(Transform* t, Channel c, Vector3 end, float jumpPower, int numJumps, float duration) {
    auto start = std::make_shared<Vector3>();
    Core core = NewCore(duration);
    const int jumps = std::max(1, numJumps);
    core->startup = [start, t, c] { *start = Read(*t, c); };
    // The path follows the tween's ease; the hops follow plain time, so each hop is a clean arc.
    auto* raw = core.get();
    // Holds the core as a raw pointer because the core owns this lambda; a shared pointer here
    // would keep the core alive forever. Tweener::Render sets `linear` just before it calls apply.
    core->apply = [start, t, c, end, jumpPower, jumps, raw](float k) {
        Vector3 v = TweenLerp(*start, end, k);
        float linear = Mathf::Clamp01(raw->linear);
        // With 2 jumps, linear 0.25 gives hop 0.5, the top of the first arc, and linear 0.5 gives
        // hop 1, back on the path between the arcs.
        float hop = linear * static_cast<float>(jumps);
        float local = hop - std::floor(hop);
        if (linear >= 1) local = 0;
        v.y += jumpPower * 4 * local * (1 - local);
        Write(*t, c, v);
    };
    return core;
}

}  // namespace

// Passes the transform to Start as target as well. The lambdas hold a raw pointer to it, and the
// bound target is what lets Advance kill the tween once the transform is gone.
Tween Tween::Move(Transform* t, Vector3 end, float d) {
    return Check(t, "Move") ? Start(VectorTween(t, Channel::Position, end, -1, d), t) : Tween();
}
// The zeros in the end vector are fillers: with axis 0, apply copies the x component and ignores
// the rest.
Tween Tween::MoveX(Transform* t, float end, float d) {
    return Check(t, "MoveX") ? Start(VectorTween(t, Channel::Position, {end, 0, 0}, 0, d), t) : Tween();
}
Tween Tween::MoveY(Transform* t, float end, float d) {
    return Check(t, "MoveY") ? Start(VectorTween(t, Channel::Position, {0, end, 0}, 1, d), t) : Tween();
}
Tween Tween::MoveZ(Transform* t, float end, float d) {
    return Check(t, "MoveZ") ? Start(VectorTween(t, Channel::Position, {0, 0, end}, 2, d), t) : Tween();
}
Tween Tween::LocalMove(Transform* t, Vector3 end, float d) {
    return Check(t, "LocalMove") ? Start(VectorTween(t, Channel::LocalPosition, end, -1, d), t) : Tween();
}
Tween Tween::LocalMoveX(Transform* t, float end, float d) {
    return Check(t, "LocalMoveX") ? Start(VectorTween(t, Channel::LocalPosition, {end, 0, 0}, 0, d), t) : Tween();
}
Tween Tween::LocalMoveY(Transform* t, float end, float d) {
    return Check(t, "LocalMoveY") ? Start(VectorTween(t, Channel::LocalPosition, {0, end, 0}, 1, d), t) : Tween();
}
Tween Tween::LocalMoveZ(Transform* t, float end, float d) {
    return Check(t, "LocalMoveZ") ? Start(VectorTween(t, Channel::LocalPosition, {0, 0, end}, 2, d), t) : Tween();
}
Tween Tween::Rotate(Transform* t, Vector3 endEuler, float d, RotateMode mode) {
    return Check(t, "Rotate") ? Start(RotateTween(t, Channel::EulerAngles, endEuler, mode, d), t) : Tween();
}
Tween Tween::LocalRotate(Transform* t, Vector3 endEuler, float d, RotateMode mode) {
    return Check(t, "LocalRotate") ? Start(RotateTween(t, Channel::LocalEulerAngles, endEuler, mode, d), t) : Tween();
}
Tween Tween::Scale(Transform* t, Vector3 end, float d) {
    return Check(t, "Scale") ? Start(VectorTween(t, Channel::LocalScale, end, -1, d), t) : Tween();
}
// Leaves the null check to the vector overload, so a missing transform is logged once.
Tween Tween::Scale(Transform* t, float uniformEnd, float d) {
    return Scale(t, Vector3{uniformEnd, uniformEnd, uniformEnd}, d);
}

// Works on the local position, so the punch is read in the parent's space and follows a moving
// parent.
Tween Tween::PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Check(t, "PunchPosition")
               ? Start(PunchTween(t, Channel::LocalPosition, punch, d, vibrato, elasticity), t)
               : Tween();
}
// The punch is added to the scale, not multiplied: 0.2 on a scale of 2 swings towards 2.2.
Tween Tween::PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Check(t, "PunchScale") ? Start(PunchTween(t, Channel::LocalScale, punch, d, vibrato, elasticity), t)
                                  : Tween();
}
Tween Tween::PunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Check(t, "PunchRotation")
               ? Start(PunchTween(t, Channel::LocalEulerAngles, punch, d, vibrato, elasticity), t)
               : Tween();
}

// Leaves z unshaken, so depth stays as it is in a 2D scene.
Tween Tween::ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool snapping,
                           bool fadeOut) {
    return ShakePosition(t, d, Vector3{strength, strength, 0}, vibrato, randomness, snapping, fadeOut);
}
Tween Tween::ShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool snapping,
                           bool fadeOut) {
    return Check(t, "ShakePosition")
               ? Start(ShakeTween(t, Channel::LocalPosition, d, strength, vibrato, randomness, snapping, fadeOut), t)
               : Tween();
}
Tween Tween::ShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(t, d, Vector3{0, 0, strength}, vibrato, randomness, fadeOut);
}
// Passes false for snapping, since angles are not rounded here.
Tween Tween::ShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Check(t, "ShakeRotation")
               ? Start(ShakeTween(t, Channel::LocalEulerAngles, d, strength, vibrato, randomness, false, fadeOut), t)
               : Tween();
}

// The y of `end` is part of the path, so a jump can land higher or lower than it began, with the
// arcs added on top.
Tween Tween::Jump(Transform* t, Vector3 end, float jumpPower, int numJumps, float d) {
    return Check(t, "Jump") ? Start(JumpTween(t, Channel::Position, end, jumpPower, numJumps, d), t) : Tween();
}
Tween Tween::LocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float d) {
    return Check(t, "LocalJump") ? Start(JumpTween(t, Channel::LocalPosition, end, jumpPower, numJumps, d), t)
                                 : Tween();
}

}  // namespace engine
