#pragma once
// Cubic Bézier curves through four control points: the point and the first derivative at a parameter in
// 0..1 (clamped), for anything that follows or draws a smooth path.
//   Vector3 p = Bezier::GetPoint(a, b, c, d, 0.5f);
//   Vector3 heading = Bezier::GetFirstDerivative(a, b, c, d, 0.5f).normalized();
#include "engine/base/Math.h"

namespace engine::Bezier {

Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

}  // namespace engine::Bezier
