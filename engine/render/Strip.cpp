/*
 * Turns a polyline into a ribbon by placing two vertices per point, half the width to either side,
 * and joining neighbouring pairs with two triangles. Repeated points are dropped first, since
 * directions and joints need segments of some length. A point's z is passed on to its vertices but
 * plays no part in directions or lengths.
 */
#include "engine/render/Strip.h"

#include <algorithm>

namespace engine {
namespace {
// The unit vector to the left of the way from a to b: heading along (1, 0) gives (0, 1).
Vector2 Normal(Vector2 a, Vector2 b) {
    Vector2 d = (b - a).normalized();
    return {-d.y, d.x};
}
}  // namespace

void BuildStrip(const std::vector<StripPoint>& input, bool loop, DrawBatch& batch) {
    std::vector<StripPoint> pts;
    pts.reserve(input.size() + 1);
    for (auto& p : input)
        if (pts.empty() || (Vector2(p.position) - Vector2(pts.back().position)).sqrMagnitude() > 1e-12f)
            pts.push_back(p);
    if (loop && pts.size() > 2 &&
        (Vector2(pts.front().position) - Vector2(pts.back().position)).sqrMagnitude() < 1e-12f)
        pts.pop_back();
    size_t n = pts.size();
    if (n < 2) return;
    // The first point is added again so that the closing segment has an end of its own, with u = 1
    // there and u = 0 at the start.
    if (loop && n > 2) pts.push_back(pts.front());
    size_t count = pts.size();

    std::vector<float> along(count, 0.0f);
    for (size_t i = 1; i < count; ++i)
        along[i] = along[i - 1] + Vector2::Distance(pts[i - 1].position, pts[i].position);
    float total = std::max(along.back(), 1e-6f);

    // The batch may already hold vertices, so the new indices count from here.
    int base = static_cast<int>(batch.vertices.size());
    for (size_t i = 0; i < count; ++i) {
        Vector2 p = pts[i].position;
        bool closed = loop && n > 2;
        bool hasPrev = i > 0 || closed;
        bool hasNext = i + 1 < count || closed;
        // In a closed loop the last point is a copy of the first, so the real neighbours across
        // the seam are at count - 2 and 1.
        Vector2 prev = i > 0 ? Vector2(pts[i - 1].position) : Vector2(pts[count - 2].position);
        Vector2 next = i + 1 < count ? Vector2(pts[i + 1].position) : Vector2(pts[1].position);
        Vector2 offset;
        float half = pts[i].width * 0.5f;
        if (hasPrev && hasNext) {
            Vector2 n0 = Normal(prev, p), n1 = Normal(p, next);
            Vector2 m = (n0 + n1).normalized();
            // d is the cosine of half the turn, and half / d keeps the edges parallel to the
            // segments: a right angle gives 0.707 and an offset of 1.41 half widths. Below 0.5, a
            // turn of more than 120 degrees, the joint would become a long spike, so the next
            // segment's plain normal is used.
            float d = Vector2::Dot(m, n0);
            if (m.sqrMagnitude() < 1e-12f || d < 0.5f) {
                m = n1;
                d = 1;
            }
            offset = m * (half / d);
        } else if (hasNext) {
            offset = Normal(p, next) * half;
        } else {
            offset = Normal(prev, p) * half;
        }
        float u = along[i] / total;
        Vector3 left{p.x + offset.x, p.y + offset.y, pts[i].position.z};
        Vector3 right{p.x - offset.x, p.y - offset.y, pts[i].position.z};
        batch.vertices.push_back({left, pts[i].color, {u, 0}});
        batch.vertices.push_back({right, pts[i].color, {u, 1}});
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        int a = base + static_cast<int>(i) * 2;
        for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) batch.indices.push_back(k);
    }
}

}  // namespace engine
