/*
 * Keeps time-stamped positions, oldest first, and draws them as a ribbon. LateUpdate drops expired
 * points and records new ones; BuildDrawItem turns what is left into strip points and, while
 * emitting, ends them at the object's present position.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/app/Time.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Strip.h"

namespace engine {

ENGINE_REGISTER(TrailRenderer)

Vector3 TrailRenderer::GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? points_[static_cast<size_t>(i)].position : Vector3{};
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Points from before a disable would otherwise be joined to the new position by a long streak.
    points_.clear();
}

// Points are stored in time order, so only the front needs checking.
void TrailRenderer::Trim() {
    double now = Time::time();
    while (!points_.empty() && now - points_.front().time > double(time)) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    Trim();
    if (!emitting) return;
    Vector3 p = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, Time::time()});
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform()->position(), {});
    for (auto& p : points_) b.Encapsulate(p.position);
    float w = std::max(startWidth, endWidth);
    // The points lie on the ribbon's centre line, so half the greater width is added around them.
    b.extents = b.extents + Vector3{w / 2, w / 2, 0};
    return b;
}

void TrailRenderer::BuildDrawItem(const CameraView&, DrawItem& item) {
    Trim();
    double now = Time::time();
    Color tint = MaterialColor();
    std::vector<StripPoint> pts;
    auto add = [&](Vector3 pos, double t) {
        // Age runs from 0 for a new point to 1 at expiry: 2 seconds into a time of 5 gives 0.4, so
        // widths 0.1 and 0 blend to 0.06. A time of 0 or less counts as fully aged and avoids
        // dividing by zero.
        float age = time > 0 ? Mathf::Clamp01(float((now - t) / double(time))) : 1.0f;
        pts.push_back({pos, Mathf::Lerp(startWidth, endWidth, age), Color::Lerp(startColor, endColor, age) * tint});
    };
    for (auto& p : points_) add(p.position, p.time);
    if (emitting) {
        Vector3 head = transform()->position();
        // Bridges the gap between the last recorded point and the object, which can be almost
        // minVertexDistance wide. A head on top of that point is left out.
        if (points_.empty() || Vector3::Distance(points_.back().position, head) > 1e-6f) add(head, now);
    }
    if (pts.size() < 2) return;
    Material* m = sharedMaterial();
    Sprite* tex = m ? m->mainTexture : nullptr;
    BuildStrip(pts, false, item.AddBatch(tex ? DrawTexture{tex->imagePtr()} : DrawTexture{}));
}

}  // namespace engine
