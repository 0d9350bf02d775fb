/*
 * Converts between screen points, world points and a rectangle's local space, and snaps to whole
 * pixels. Screen points go through a ray onto the rectangle's plane, and the local conversion and
 * the containment test build on that step. A null camera means that world x and y are screen
 * pixels already.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICast.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp,
                                                              const Camera* camera, Vector3& world) {
    if (!rect) return false;
    Vector3 origin, dir;
    if (camera) {
        Ray r = camera->ScreenPointToRay({sp.x, sp.y, 0});
        origin = r.origin;
        dir = r.direction;
    } else {
        // Without a camera the ray runs straight along z. A plane at z 5 facing it is hit at t =
        // 1005, which gives back z 5.
        origin = {sp.x, sp.y, -1000};
        dir = {0, 0, 1};
    }
    Vector3 normal = rect->rotation() * Vector3::forward();
    Vector3 planePoint = rect->position();
    float denom = Vector3::Dot(dir, normal);
    // The ray runs almost parallel to the plane, so dividing would give a huge or infinite
    // distance.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(planePoint - origin, normal) / denom;
    // Planes behind a camera are no hit; without a camera, a negative distance is accepted.
    if (camera && t < 0) return false;
    world = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp,
                                                              const Camera* camera, Vector2& local) {
    Vector3 w;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, camera, w)) return false;
    Vector3 l = rect->InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp, const Camera* camera) {
    Vector2 local;
    // An edge-on rectangle, or one behind the camera, contains no point.
    if (!ScreenPointToLocalPointInRectangle(rect, sp, camera, local)) return false;
    Rect r = rect->rect();
    // Edges included.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, const Transform* element, const Canvas* canvas) {
    // Pixel snapping follows the root canvas's setting, even for a nested canvas, and is skipped
    // in world space.
    if (!canvas || !element || !canvas->rootCanvas()->pixelPerfect ||
        canvas->EffectiveRenderMode() == RenderMode::WorldSpace)
        return point;
    Camera* cam = canvas->eventCamera();
    // The point as placed under the element, on the screen, rounded to a pixel, and back.
    Vector3 world = element->TransformPoint({point.x, point.y, 0});
    Vector2 screen = WorldToScreenPoint(cam, world);
    screen = {std::round(screen.x), std::round(screen.y)};
    auto* rect = As<RectTransform>(element);
    Vector2 local = point;
    if (rect && ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return local;
    // Reached for a plain transform or an edge-on rectangle. Without a camera the rounded point
    // can still be converted back, using the original world z.
    if (!cam) {
        Vector3 l = element->InverseTransformPoint({screen.x, screen.y, world.z});
        return {l.x, l.y};
    }
    return point;
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect, const Camera* camera) {
    if (!rect) return {};
    Vector3 c[4];
    rect->GetWorldCorners(c);
    // The bounds start inverted so the first corner sets all four. A square of side 100 turned by
    // 45 degrees gives a box about 141 wide.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& w : c) {
        Vector2 s = WorldToScreenPoint(camera, w);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// The result is in screen pixels, unlike PixelAdjustPoint, which returns a local point. Each edge
// is rounded by itself, so the size can change: 0.4 to 10.6 becomes 0 to 11.
Rect RectTransformUtility::PixelAdjustRect(const RectTransform* rect, const Canvas* canvas) {
    if (!rect) return {};
    Rect r = ScreenRect(rect, canvas ? canvas->eventCamera() : nullptr);
    if (!canvas || !canvas->rootCanvas()->pixelPerfect) return r;
    return Rect::MinMax(std::round(r.xMin()), std::round(r.yMin()), std::round(r.xMax()), std::round(r.yMax()));
}

}  // namespace engine::ui
