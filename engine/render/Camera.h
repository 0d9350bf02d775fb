#pragma once
// A camera: what part of the world is drawn where. Looks along its transform's forward (+z unrotated), so a
// camera at z -10 sees the room at z 0 at a depth of 10. Orthographic (orthographicSize = half the view's
// height in world units) or perspective (vertical fieldOfView in degrees). Cameras draw in `depth` order
// (lower first; equal depths in the order they were enabled), only objects whose layer is in `cullingMask`,
// into their viewport `rect` (0..1 of the screen or of `targetTexture`).
//
// Screen points are pixels with the origin at the bottom-left, y up; viewport points run 0..1 across the
// camera's rect. The z of a screen or viewport point is the depth: the distance in front of the camera along
// its forward axis.
#include <vector>

#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Ray.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };
ENGINE_ENUM(CameraClearFlags, SolidColor, Depth, Nothing)

// A camera's projection frozen for one frame (fast per-vertex projection).
struct CameraView {
    Vector3 position;
    Quaternion inverseRotation;
    bool orthographic = false;
    float orthographicSize = 5;
    float tanHalfFov = 0.577f;
    float aspect = 16.0f / 9.0f;
    float nearClip = 0.3f, farClip = 1000;
    Rect pixelRect;  // in target pixels, bottom-left origin

    bool unrotated = true;  // the common 2D case: no rotation to apply per point

    Vector3 ToLocal(Vector3 world) const {
        return unrotated ? world - position : inverseRotation * (world - position);
    }
    // Target pixel (bottom-left origin) and depth of a world point.
    Vector3 WorldToScreen(Vector3 world) const;
    // The same as viewport coordinates 0..1 (and depth).
    Vector3 WorldToViewport(Vector3 world) const;
    // The box overlaps the view between the clip planes.
    bool IsVisible(const Bounds& worldBounds) const;
};

class Camera : public Behaviour {
    ENGINE_OBJECT(Camera, Behaviour)
public:
    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    int cullingMask = -1;  // bit per object layer; -1 all
    Rect rect{0, 0, 1, 1};
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Ref<RenderTexture> targetTexture;  // drawn there instead of the screen
    template <class V>
    void Fields(V& v) {
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("depth", depth);
        v("cullingMask", cullingMask);
        v("rect", rect);
        v("backgroundColor", backgroundColor);
        v("clearFlags", clearFlags);
        v("targetTexture", targetTexture);
    }

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Enabled cameras in drawing order.
    static std::vector<Camera*> allCameras();

    // The viewport in pixels of the screen (or the target texture).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    CameraView View() const;
    CameraView View(Vector2Int targetSize) const;  // for a target of that size

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;  // screen.z: depth
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;  // viewport.z: depth
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point, along the view (ray casts into the room).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    // Geometric visibility: the box overlaps the view between the clip planes.
    bool IsVisible(const Bounds& worldBounds) const;
    bool Sees(int objectLayer) const {
        return objectLayer >= 0 && objectLayer < 32 && ((static_cast<unsigned>(cullingMask) >> objectLayer) & 1u);
    }

    // Draws this camera now (into its target texture when it has one), whether enabled or not.
    void Render();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
