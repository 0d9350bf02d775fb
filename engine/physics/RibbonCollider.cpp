#include "engine/physics/RibbonCollider.h"

#include <cmath>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(RibbonCollider)

namespace {
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex in either winding: every turn goes the same way. With `allowStraight`, corners in a straight line
// count as turning either way (the physics world drops them), but some corner must turn.
bool Convex(const std::vector<Vector2>& q, bool allowStraight) {
    int sign = 0;
    for (size_t i = 0; i < q.size(); ++i) {
        Vector2 a = q[i], b = q[(i + 1) % q.size()], c = q[(i + 2) % q.size()];
        float cross = Cross(a, b, c);
        float scale = (b - a).magnitude() * (c - b).magnitude();
        if (std::fabs(cross) <= 1e-6f * scale) {
            if (!allowStraight) return false;
            continue;
        }
        int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

// Pairs from..to as one outline: the left edge out, the right edge back.
std::vector<Vector2> Run(const std::vector<Vector2>& outline, size_t from, size_t to) {
    std::vector<Vector2> run;
    for (size_t i = from; i <= to; ++i) run.push_back(outline[i]);
    for (size_t i = to + 1; i-- > from;) run.push_back(outline[outline.size() - 1 - i]);
    return run;
}
}  // namespace

std::vector<std::vector<Vector2>> RibbonCollider::Pieces(const std::vector<Vector2>& outline) {
    std::vector<std::vector<Vector2>> pieces;
    size_t n = outline.size() / 2;
    constexpr size_t kMaxSegments = 3;  // eight corners, the most a physics polygon takes
    for (size_t i = 0; i + 1 < n;) {
        std::vector<Vector2> quad = Run(outline, i, i + 1);
        if (!Convex(quad, false)) {
            // Twisted or bent in on itself: the mesh's two triangles of this segment.
            Vector2 l0 = quad[0], l1 = quad[1], r1 = quad[2], r0 = quad[3];
            pieces.push_back({l0, l1, r0});
            pieces.push_back({r0, l1, r1});
            ++i;
            continue;
        }
        // Neighbouring segments that still make one convex outline share a piece: the same area, fewer pieces.
        size_t end = i + 1;
        while (end + 1 < n && end + 1 - i <= kMaxSegments) {
            std::vector<Vector2> longer = Run(outline, i, end + 1);
            if (!Convex(longer, true)) break;
            quad = std::move(longer);
            ++end;
        }
        pieces.push_back(std::move(quad));
        i = end;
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
