#pragma once
// A drawn path: consecutive cubic Bézier curves, 3n + 1 control points for n curves, neighbouring curves
// sharing their end point. Points are in the path's own coordinates (a walker adds its holder's position);
// directions are turned by the path object's rotation and scale.
//   { "type": "BezierSpline", "points": [[0, 0, 0], [1, 1, 0], [2, 1, 0], [3, 0, 0]], "modes": ["Free", "Free"] }
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace nookery {

// How the handles beside a joint move together when the path is edited.
enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };
ENGINE_ENUM(BezierControlPointMode, Free, Aligned, Mirrored)

class BezierSpline : public engine::Behaviour {
    ENGINE_OBJECT(BezierSpline, engine::Behaviour)
public:
    std::vector<engine::Vector3> points;
    std::vector<BezierControlPointMode> modes;  // one per joint; an editing aid
    bool loop = false;                          // an editing aid
    template <class V>
    void Fields(V& v) {
        v("points", points);
        v("modes", modes);
        v("loop", loop);
    }

    // (points - 1) / 3, rounded down; 0 when there are fewer than four points.
    int CurveCount() const;
    // The point at t in 0..1 along the whole path (the first point, or zero, without a curve).
    engine::Vector3 GetPoint(float t) const;
    // The first derivative at t, in world orientation and scale (not moved).
    engine::Vector3 GetVelocity(float t) const;
    // GetVelocity made unit length; zero when it is at most 1e-5 long.
    engine::Vector3 GetDirection(float t) const;

private:
    // The first control point of the curve at t, and the parameter inside that curve.
    int CurveAt(float t, float& u) const;
};

}  // namespace nookery
