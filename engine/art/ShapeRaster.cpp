/*
 * Draws a shape by measuring, for each pixel centre, the signed distance to the shape's edge:
 * negative inside, positive outside, in pixels. The distance functions feed Coverage, which turns
 * that number into a 0..1 share of the pixel, and Draw blends fill and outline by those shares.
 * All distances are taken in image space, with y running down.
 */
#include "engine/art/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The box is shrunk by the radius, measured, then grown back by it, which rounds the corners. With
// half 10x10 and radius 4, the corner point gives qx = qy = 4, so 5.66 - 4 = 1.66: outside the
// shape. The clamp keeps the shrunken box from turning inside out.
float BoxDistance(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    float qx = std::fabs(p.x - centre.x) - (half.x - radius), qy = std::fabs(p.y - centre.y) - (half.y - radius);
    float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float EllipseDistance(Vector2 p, Vector2 centre, Vector2 r) {
    if (r.x <= 0 || r.y <= 0) return 1e9f;
    float x = (p.x - centre.x) / r.x, y = (p.y - centre.y) / r.y;
    float f = x * x + y * y - 1.0f;
    // First-order distance: the implicit value over its gradient length.
    float gx = 2 * x / r.x, gy = 2 * y / r.y;
    float g = std::sqrt(gx * gx + gy * gy);
    // At the centre the gradient vanishes and the division would fail, so the depth there is the
    // smaller radius.
    return g > 1e-6f ? f / g : -std::min(r.x, r.y);
}

float PolygonDistance(Vector2 p, const std::vector<Vector2>& poly) {
    if (poly.size() < 3) return 1e9f;
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[j], b = poly[i];
        Vector2 e = b - a, w = p - a;
        float len2 = Vector2::Dot(e, e);
        // Repeated points make an edge of zero length; it is then measured as a single point.
        float t = len2 > 0 ? std::clamp(Vector2::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (w - e * t).sqrMagnitude());
        // Even-odd test: each edge crossed to the right of p flips the state, so doubly enclosed
        // areas count as outside. The first condition also rejects horizontal edges, which keeps
        // the divisor from being zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    float d = std::sqrt(best);
    return inside ? -d : d;
}

// Coverage of a pixel by the region where distance < 0, for a one-pixel-wide edge.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }
}  // namespace

Image ShapeRaster::Draw(const ShapeSpec& s, int width, int height) {
    Image out(width, height);
    if (out.empty()) return out;
    std::vector<Vector2> poly;
    // Points come with y up and are flipped here to image rows, so y = 1 lands on the top edge.
    if (s.kind == ShapeKind::Polygon)
        for (Vector2 q : s.points) poly.push_back({q.x * width, (1.0f - q.y) * height});
    Vector2 centre{width * 0.5f, height * 0.5f}, half{width * 0.5f, height * 0.5f};
    float ow = std::max(0.0f, s.outlineWidth);
    bool outline = ow > 0 && s.outlineColor.a > 0;
    uint8_t* d = out.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Vector2 p{x + 0.5f, y + 0.5f};
            float dist;
            switch (s.kind) {
                case ShapeKind::Rect: dist = BoxDistance(p, centre, half, 0); break;
                case ShapeKind::RoundedRect: dist = BoxDistance(p, centre, half, s.cornerRadius); break;
                case ShapeKind::Circle: dist = (p - centre).magnitude() - std::min(half.x, half.y); break;
                case ShapeKind::Ellipse: dist = EllipseDistance(p, centre, half); break;
                default: dist = PolygonDistance(p, poly); break;
            }
            float cover = Coverage(dist);
            if (cover <= 0) continue;
            Color fill = s.fill.color;
            // Dividing by height - 1 makes the last row reach color2 exactly; a single row takes
            // the first colour.
            if (s.fill.gradient == GradientDirection::Vertical)
                fill = Color::Lerp(s.fill.color, s.fill.color2, height > 1 ? float(y) / (height - 1) : 0.0f);
            else if (s.fill.gradient == GradientDirection::Horizontal)
                fill = Color::Lerp(s.fill.color, s.fill.color2, width > 1 ? float(x) / (width - 1) : 0.0f);
            // The outline ring and the inner fill cover disjoint parts of the pixel: add them premultiplied.
            float inner = outline ? Coverage(dist + ow) : cover;
            // With an outline 2 pixels wide, dist = -0.5 gives inner 0 and ring 1, while dist = -2
            // splits the pixel into halves.
            float ring = cover - inner;
            float pr = fill.r * fill.a * inner + s.outlineColor.r * s.outlineColor.a * ring;
            float pg = fill.g * fill.a * inner + s.outlineColor.g * s.outlineColor.a * ring;
            float pb = fill.b * fill.a * inner + s.outlineColor.b * s.outlineColor.a * ring;
            float pa = fill.a * inner + s.outlineColor.a * ring;
            if (pa <= 0) continue;
            uint8_t* q = d + (size_t(y) * width + x) * 4;
            // Dividing by the alpha undoes the premultiplying, so edge pixels keep their full
            // colour: opaque red at half coverage is stored as 255, 0, 0 with alpha 128.
            q[0] = static_cast<uint8_t>(std::clamp(pr / pa, 0.0f, 1.0f) * 255.0f + 0.5f);
            q[1] = static_cast<uint8_t>(std::clamp(pg / pa, 0.0f, 1.0f) * 255.0f + 0.5f);
            q[2] = static_cast<uint8_t>(std::clamp(pb / pa, 0.0f, 1.0f) * 255.0f + 0.5f);
            q[3] = static_cast<uint8_t>(std::clamp(pa, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    out.Touch();
    return out;
}

}  // namespace engine
