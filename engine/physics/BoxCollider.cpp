/*
 * Builds one four-corner polygon from the size and the base collider's offset, and marks the shape
 * changed when the size is set.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(BoxCollider)

void BoxCollider::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::GetShapes(std::vector<ColliderShape>& out) const {
    // Written as !(x > 0) so that NaN fails along with zero and negative sizes.
    if (!(size_.x > 0) || !(size_.y > 0) || !std::isfinite(size_.x) || !std::isfinite(size_.y)) {
        ReportShapeProblem("size must be positive, not [" + std::to_string(size_.x) + ", " + std::to_string(size_.y) + "]; it has no shape");
        return;
    }
    Vector2 h = size_ * 0.5f, o = offset();
    ColliderShape s;
    // Counter-clockwise: size (2, 1) at offset (1, 0) gives (0, -0.5), (2, -0.5), (2, 0.5), (0,
    // 0.5).
    s.points = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    out.push_back(std::move(s));
}

}  // namespace engine
