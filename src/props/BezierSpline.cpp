/*
 * Maps one parameter for the whole path to a curve and a parameter within it, then evaluates that
 * curve's four control points. GetPoint and GetVelocity both go through CurveAt, and must rule out
 * a path without curves before they call it.
 */
#include "src/props/BezierSpline.h"

#include <cmath>

#include "engine/base/Bezier.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(BezierSpline)

int BezierSpline::CurveCount() const { return points.size() < 4 ? 0 : static_cast<int>((points.size() - 1) / 3); }

int BezierSpline::CurveAt(float t, float& u) const {
    // With 7 points (2 curves), t = 0.75 scales to 1.5: index 3, u = 0.5. At t = 1 the scaled
    // value would be 2 and the index 6, leaving no four points to read, so the end is taken as u =
    // 1 on the last curve.
    if (t >= 1.0f) {
        u = 1.0f;
        return static_cast<int>(points.size()) - 4;
    }
    t = engine::Mathf::Clamp01(t) * static_cast<float>(CurveCount());
    int curve = static_cast<int>(std::floor(t));
    u = t - static_cast<float>(curve);
    return curve * 3;
}

engine::Vector3 BezierSpline::GetPoint(float t) const {
    if (CurveCount() == 0) return points.empty() ? engine::Vector3{} : points.front();
    float u = 0;
    size_t i = static_cast<size_t>(CurveAt(t, u));
    return engine::Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], u);
}

engine::Vector3 BezierSpline::GetVelocity(float t) const {
    if (CurveCount() == 0) return {};
    float u = 0;
    size_t i = static_cast<size_t>(CurveAt(t, u));
    engine::Vector3 d = engine::Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], u);
    // Subtracting the position cancels the translation that TransformPoint adds to the derivative.
    return transform()->TransformPoint(d) - transform()->position();
}

engine::Vector3 BezierSpline::GetDirection(float t) const { return GetVelocity(t).normalized(); }

}  // namespace nookery
