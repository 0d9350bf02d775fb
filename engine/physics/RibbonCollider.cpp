#include "engine/physics/RibbonCollider.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(RibbonCollider)

namespace {
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Strictly convex in either winding: every turn goes the same way.
bool Convex(const std::vector<Vector2>& q) {
    int sign = 0;
    for (size_t i = 0; i < q.size(); ++i) {
        float c = Cross(q[i], q[(i + 1) % q.size()], q[(i + 2) % q.size()]);
        if (c == 0) return false;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}
}  // namespace

std::vector<std::vector<Vector2>> RibbonCollider::Pieces(const std::vector<Vector2>& outline) {
    std::vector<std::vector<Vector2>> pieces;
    size_t n = outline.size() / 2;
    auto left = [&](size_t i) { return outline[i]; };
    auto right = [&](size_t i) { return outline[outline.size() - 1 - i]; };
    for (size_t i = 0; i + 1 < n; ++i) {
        Vector2 l0 = left(i), l1 = left(i + 1), r0 = right(i), r1 = right(i + 1);
        std::vector<Vector2> quad{l0, l1, r1, r0};
        if (Convex(quad)) {
            pieces.push_back(std::move(quad));
        } else {
            // The mesh's two triangles of this segment.
            pieces.push_back({l0, l1, r0});
            pieces.push_back({r0, l1, r1});
        }
    }
    return pieces;
}

void RibbonCollider::GetShapes(std::vector<ColliderShape>& out) const {
    if (paths().empty()) return;  // an empty ribbon has no shape yet; nothing to report
    for (const auto& piece : Pieces(paths()[0])) {
        ColliderShape s;
        for (Vector2 p : piece) s.points.push_back(p + offset());
        out.push_back(std::move(s));
    }
}

}  // namespace engine
