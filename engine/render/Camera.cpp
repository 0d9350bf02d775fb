/*
 * Converts between world, viewport (0 to 1) and screen pixel coordinates for a camera, and tests
 * whether boxes are in view. Camera::View() takes a snapshot of the transform, lens and viewport
 * as a CameraView, and the projections and the visibility test work on that snapshot. Going the
 * other way, screen points pass through viewport space to the world, and rays are built on top of
 * that. Enabling and disabling a camera adds it to and removes it from RenderService, which is
 * where main() and allCameras() look.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"

namespace engine {

ENGINE_REGISTER(Camera)

namespace {
// Half the view's width and height at a depth.
Vector2 HalfExtents(const CameraView& v, float depth) {
    // An orthographic view is equally large at every depth, while a perspective one grows with it.
    // With tanHalfFov 1 and aspect 1.5, depth 10 gives half extents of 15 by 10.
    float h = v.orthographic ? v.orthographicSize : depth * v.tanHalfFov;
    return {h * v.aspect, h};
}
}  // namespace

Vector3 CameraView::WorldToViewport(Vector3 world) const {
    Vector3 l = ToLocal(world);
    float d = l.z;
    // Keeps the division below away from zero for points in the camera's own plane, preserving the
    // sign. The z returned is still the unadjusted depth, so its sign tells whether the point is
    // in front.
    if (!orthographic && std::fabs(d) < 1e-6f) d = d < 0 ? -1e-6f : 1e-6f;
    Vector2 half = HalfExtents(*this, d);
    // With an orthographic size of 5 and aspect 2 the half extents are 10 by 5, so local (5, 0, 3)
    // gives 0.5 + 5/20 = 0.75, and the result is (0.75, 0.5, 3).
    return {0.5f + l.x / (2 * half.x), 0.5f + l.y / (2 * half.y), l.z};
}

Vector3 CameraView::WorldToScreen(Vector3 world) const {
    Vector3 v = WorldToViewport(world);
    return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

Camera* Camera::main() {
    auto* rs = RenderService::TryGet();
    if (!rs) return nullptr;
    // The first tagged camera in the service's own list wins, not the first in the sorted order
    // that allCameras() returns.
    for (Camera* c : rs->cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    auto* rs = RenderService::TryGet();
    return rs ? rs->SortedCameras() : std::vector<Camera*>{};
}

namespace {
Rect ViewportPixels(const Rect& rect, float w, float h) {
    // The edges are clamped, not the width, so a rect hanging over the border loses the part
    // outside. With x -0.25 and width 0.5 on 800 pixels the edges are 0 and 0.25, giving 200
    // pixels from 0.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}
}  // namespace

Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    if (RenderTexture* t = targetTexture.get()) {
        w = float(std::max(1, t->width));
        h = float(std::max(1, t->height));
    }
    return ViewportPixels(rect, w, h);
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty viewport reports a square aspect rather than dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

CameraView Camera::View() const {
    if (RenderTexture* t = targetTexture.get()) return View({t->width, t->height});
    return View({Screen::width(), Screen::height()});
}

CameraView Camera::View(Vector2Int size) const {
    CameraView v;
    Transform* t = transform();
    v.position = t->position();
    v.inverseRotation = Quaternion::Inverse(t->rotation());
    const Quaternion& q = v.inverseRotation;
    // An exact comparison: only the precise identity rotation sets the flag, and a nearly
    // unrotated camera does not.
    v.unrotated = q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    // The clamp keeps the half angle strictly between 0 and 90 degrees, where the tangent is
    // positive and finite. A field of view of 60 gives tan 30, about 0.577.
    v.tanHalfFov = std::tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.pixelRect = ViewportPixels(rect, float(std::max(1, size.x)), float(std::max(1, size.y)));
    // An empty viewport is widened to one pixel so that the aspect is finite and above zero. This
    // pixelRect can therefore differ from Camera::pixelRect(), which may report 0.
    if (v.pixelRect.width <= 0) v.pixelRect.width = 1;
    if (v.pixelRect.height <= 0) v.pixelRect.height = 1;
    v.aspect = v.pixelRect.width / v.pixelRect.height;
    return v;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return View().WorldToViewport(world); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return View().WorldToScreen(world); }

// Undoes WorldToViewport, with vp.z as the depth along the view. For the orthographic size 5 and
// aspect 2 case, (0.75, 0.5, 3) becomes local (5, 0, 3) again, which is then rotated and moved
// into the world.
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    CameraView v = View();
    Vector2 half = HalfExtents(v, vp.z);
    Vector3 local{(vp.x - 0.5f) * 2 * half.x, (vp.y - 0.5f) * 2 * half.y, vp.z};
    return v.position + Quaternion::Inverse(v.inverseRotation) * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    Vector3 origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    // Orthographic rays are parallel, so they share the camera's forward direction; perspective
    // rays fan out from the camera's position through the point on the near plane.
    if (orthographic) return Ray(origin, transform()->forward());
    return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

bool Camera::IsVisible(const Bounds& b) const { return View().IsVisible(b); }

bool CameraView::IsVisible(const Bounds& b) const {
    const CameraView& v = *this;
    Vector3 mn = b.min(), mx = b.max();
    float minD = 1e30f, maxD = -1e30f;
    float vx0 = 1e30f, vy0 = 1e30f, vx1 = -1e30f, vy1 = -1e30f;
    Vector3 local[8];
    int n = 0;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose minimum or maximum per axis, which covers all eight corners:
        // i = 5 (binary 101) takes the maximum x, minimum y and maximum z.
        Vector3 c{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        local[n] = v.ToLocal(c);
        minD = std::min(minD, local[n].z);
        maxD = std::max(maxD, local[n].z);
        ++n;
    }
    // Culls only when the whole box lies before the near plane or beyond the far one; a box that
    // straddles either goes on to the test below.
    if (maxD < v.nearClip || minD > v.farClip) return false;
    for (int i = 0; i < n; ++i) {
        // Corners nearer than the near plane are projected at its depth. A corner behind a
        // perspective camera would otherwise have a negative extent and land mirrored on the
        // opposite side.
        float d = std::max(local[i].z, v.nearClip);
        Vector2 half = HalfExtents(v, d);
        float x = 0.5f + local[i].x / (2 * half.x), y = 0.5f + local[i].y / (2 * half.y);
        vx0 = std::min(vx0, x);
        vx1 = std::max(vx1, x);
        vy0 = std::min(vy0, y);
        vy1 = std::max(vy1, y);
    }
    // Compares the rectangle around the projected corners with the viewport. A box can thus count
    // as visible when only that rectangle, and not its real outline, touches the view.
    return vx1 >= 0 && vx0 <= 1 && vy1 >= 0 && vy0 <= 1;
}

void Camera::Render() { RenderService::Get().RenderCamera(*this); }

void Camera::OnEnable() { RenderService::Get().AddCamera(this); }

void Camera::OnDisable() {
    // Unlike OnEnable, this accepts that the service may not exist, in which case there is no list
    // to leave.
    if (auto* rs = RenderService::TryGet()) rs->RemoveCamera(this);
}

}  // namespace engine
