/*
 * Turns a list of points into one Edges shape, each point shifted by the collider's offset, or
 * reports a problem and gives no shape when the line cannot be built.
 */
#include "engine/physics/EdgeCollider.h"

#include <cmath>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(EdgeCollider)

void EdgeCollider::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider::GetShapes(std::vector<ColliderShape>& out) const {
    if (points_.size() < 2) {
        ReportShapeProblem("an edge needs at least two points; it has no shape");
        return;
    }
    ColliderShape s;
    s.kind = ColliderShape::Kind::Edges;
    for (Vector2 p : points_) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            ReportShapeProblem("a point is not a finite number; it has no shape");
            // `out` is still untouched here, so one bad point drops the whole line.
            return;
        }
        s.points.push_back(p + offset());
    }
    out.push_back(std::move(s));
}

}  // namespace engine
