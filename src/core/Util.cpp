/*
 * Gathers helpers for colours, transform trees, angles, visibility and canvas positions.
 * Visibility has two routes: one builds a camera's six planes and tests renderer bounds against
 * them, the other reads each renderer's own visible flag. World positions reach a canvas by way of
 * screen space. Most helpers accept null and return an empty or false result.
 */
#include "src/core/Util.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace nookery {

// The cast drops the fraction: 0.5 becomes 127.5 and then 127. Clamping first keeps the result
// within 0 to 255.
uint8_t Util::ToByte(float f) { return static_cast<uint8_t>(engine::Mathf::Clamp01(f) * 255.0f); }

std::string Util::ColorToHTML(engine::Color c) {
    // Alpha is left out of the text.
    return fmt::format("#{0:02X}{1:02X}{2:02X}", ToByte(c.r), ToByte(c.g), ToByte(c.b));
}

void Util::SetLayerRecursively(engine::GameObject* obj, int layer) {
    if (obj) obj->SetLayerRecursively(layer);
}

namespace {
void Walk(engine::Transform* t, std::vector<engine::Transform*>& out) {
    for (engine::Transform* c : t->children()) {
        Walk(c, out);
        // Added after its own descendants, so the list runs from the leaves upwards; the root is
        // appended last by GetChildrenRecursively.
        out.push_back(c);
    }
}
}  // namespace

std::vector<engine::Transform*> Util::GetChildrenRecursively(engine::Transform* t) {
    std::vector<engine::Transform*> out;
    if (!t) return out;
    Walk(t, out);
    out.push_back(t);
    return out;
}

void Util::ClearChildren(engine::Transform* t, const std::vector<engine::Transform*>* ignore) {
    // The whole list is gathered before the first Destroy, so the loop doesn't walk a child list
    // that is being changed. A null root gives an empty list.
    for (engine::Transform* d : GetChildrenRecursively(t)) {
        if (d == t) continue;
        if (ignore && std::find(ignore->begin(), ignore->end(), d) != ignore->end()) continue;
        engine::Destroy(d->gameObject());
    }
}

float Util::Vector2ToDegrees(engine::Vector2 d) {
    // atan2 with x first measures from the up axis, and subtracting from 90 turns that into an
    // anticlockwise angle from the right: (1, 0) gives 0 and (0, 1) gives 90. (0, -1) gives -90,
    // which the loops below bring to 270.
    float a = 90.0f - std::atan2(d.x, d.y) * 57.29578f;
    while (a < 0) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    return a;
}

engine::Vector2 Util::RadianToVector2(float r) { return {std::cos(r), std::sin(r)}; }
engine::Vector2 Util::DegreeToVector2(float d) { return RadianToVector2(d * 0.017453292f); }

namespace {
// The camera's view volume as six planes in world space.
std::array<engine::Vector4, 6> FrustumPlanes(const engine::Camera& camera) {
    using engine::Vector3;
    engine::CameraView v = camera.View();
    float w, h;  // half extents: at depth 1 (perspective) or absolute (orthographic)
    if (v.orthographic) {
        h = v.orthographicSize;
        w = h * v.aspect;
    } else {
        h = v.tanHalfFov;
        w = h * v.aspect;
    }
    // Local planes (camera looks along +z): normal and distance.
    std::array<std::pair<Vector3, float>, 6> local;
    if (v.orthographic) {
        local = {{{{1, 0, 0}, w}, {{-1, 0, 0}, w}, {{0, 1, 0}, h}, {{0, -1, 0}, h}}};
    } else {
        // Side planes pass through the camera, so their distance is 0. With w = 1, the point x =
        // -10 at depth 10 lies exactly on the left plane. Normals point inwards, so inside means a
        // result of zero or more.
        local = {{{Vector3{1, 0, w}.normalized(), 0}, {Vector3{-1, 0, w}.normalized(), 0},
                  {Vector3{0, 1, h}.normalized(), 0}, {Vector3{0, -1, h}.normalized(), 0}}};
    }
    // Both projections share the near and far planes, which fill the two slots left open above.
    local[4] = {{0, 0, 1}, -v.nearClip};
    local[5] = {{0, 0, -1}, v.farClip};
    engine::Quaternion toWorld = engine::Quaternion::Inverse(v.inverseRotation);
    std::array<engine::Vector4, 6> out;
    for (size_t i = 0; i < 6; ++i) {
        Vector3 n = toWorld * local[i].first;
        // Moves the plane from camera space to world space. For a camera at z = 5 looking along +z
        // with a near clip of 0.3, d is -5.3, so a point at z = 5.3 lies on the plane.
        float d = local[i].second - Vector3::Dot(n, v.position);
        out[i] = {n.x, n.y, n.z, d};
    }
    return out;
}
}  // namespace

bool Util::IsVisibleFrom(const engine::Renderer* renderer, const engine::Camera* camera) {
    if (!renderer || !camera) return false;
    // Overwritten on each call that gets past the null test, so it holds the planes of the last
    // camera tested.
    storedCameraPlanes = FrustumPlanes(*camera);
    engine::Bounds b = renderer->bounds();
    engine::Vector3 mn = b.min(), mx = b.max();
    for (const engine::Vector4& p : storedCameraPlanes) {
        // The box corner furthest along the plane's normal.
        engine::Vector3 c{p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z};
        // If even the furthest corner is behind one plane, the whole box is outside. True
        // therefore means that no single plane excludes the box.
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < 0) return false;
    }
    return true;
}

bool Util::AnyVisibleFromMain(const std::vector<engine::Renderer*>& renderers) {
    // Without a main camera the null test in IsVisibleFrom makes each renderer count as not
    // visible.
    engine::Camera* cam = engine::Camera::main();
    for (engine::Renderer* r : renderers)
        if (r && IsVisibleFrom(r, cam)) return true;
    return false;
}

bool Util::AnyVisible(const std::vector<engine::Renderer*>& renderers) {
    for (engine::Renderer* r : renderers)
        if (r && r->isVisible()) return true;
    return false;
}

engine::Vector2 Util::WorldPositionToCanvasPoint(engine::Vector3 world, const engine::Camera* camera,
                                                 const engine::ui::Canvas* canvas) {
    if (!camera) {
        engine::Log::Error("For some reason we passed in a null camera?");
        return {};
    }
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return ScreenPointToCanvasPoint({screen.x, screen.y}, canvas);
}

engine::Vector2 Util::ScreenPointToCanvasPoint(engine::Vector2 screen, const engine::ui::Canvas* canvas) {
    engine::Vector2 local;
    // A null canvas, or one whose transform is not a RectTransform, skips the conversion and
    // returns the point as constructed.
    auto* rect = canvas ? dynamic_cast<const engine::ui::RectTransform*>(canvas->transform()) : nullptr;
    if (rect) engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, nullptr, local);
    return local;
}

}  // namespace nookery
