/*
 * Turns a list of points into one textured or plain ribbon batch. WorldPoint brings each point
 * into world space for both the bounds and the drawing, so the two agree whichever space the
 * points are stored in.
 */
#include "engine/render/LineRenderer.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Strip.h"

namespace engine {

ENGINE_REGISTER(LineRenderer)

Vector3 LineRenderer::GetPosition(int i) const {
    // An index out of range reads as the zero vector without a log entry, unlike SetPosition.
    return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vector3{};
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i < 0 || i >= positionCount()) {
        Log::Error("LineRenderer on \"" + gameObject()->name + "\": position index " + std::to_string(i) +
                   " outside 0.." + std::to_string(positionCount() - 1));
        return;
    }
    positions[static_cast<size_t>(i)] = p;
}

Vector3 LineRenderer::WorldPoint(size_t i) const {
    return useWorldSpace ? positions[i] : transform()->TransformPoint(positions[i]);
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Bounds(transform()->position(), {});
    Bounds b(WorldPoint(0), {});
    for (size_t i = 1; i < positions.size(); ++i) b.Encapsulate(WorldPoint(i));
    // The box grows by half the wider end, on x and y only: widths 0.1 and 0.4 add 0.2 to those
    // extents.
    float w = std::max(startWidth, endWidth);
    b.extents = b.extents + Vector3{w / 2, w / 2, 0};
    return b;
}

void LineRenderer::BuildDrawItem(const CameraView&, DrawItem& item) {
    // A single point has no direction to draw along, so the item gets no batch.
    if (positions.size() < 2) return;
    Material* m = sharedMaterial();
    Color tint = MaterialColor();
    std::vector<StripPoint> pts;
    size_t n = positions.size();
    for (size_t i = 0; i < n; ++i) {
        // Width and colour follow the point's index, not the distance covered: with five points
        // the second gets t = 0.25 however far it lies from the first.
        float t = n > 1 ? float(i) / float(n - 1) : 0;
        pts.push_back(
            {WorldPoint(i), Mathf::Lerp(startWidth, endWidth, t), Color::Lerp(startColor, endColor, t) * tint});
    }
    Sprite* tex = m ? m->mainTexture : nullptr;
    BuildStrip(pts, loop, item.AddBatch(tex ? DrawTexture{tex->imagePtr()} : DrawTexture{}));
}

}  // namespace engine
