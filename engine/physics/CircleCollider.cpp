/*
 * Supplies one circle piece from the radius and the base collider's offset, and marks the shape
 * changed when the radius is set.
 */
#include "engine/physics/CircleCollider.h"

#include <cmath>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(CircleCollider)

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider::GetShapes(std::vector<ColliderShape>& out) const {
    // NaN fails the first test and infinity the second; either way `out` stays untouched.
    if (!(radius_ > 0) || !std::isfinite(radius_)) {
        ReportShapeProblem("radius must be positive, not " + std::to_string(radius_) + "; it has no shape");
        return;
    }
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset();
    s.radius = radius_;
    out.push_back(std::move(s));
}

}  // namespace engine
