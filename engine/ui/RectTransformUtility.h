#pragma once
// Conversions between screen points and user-interface rectangles. `camera` is the canvas's event camera:
// null for overlay canvases (their units are screen pixels), the canvas's camera otherwise. Screen points
// are pixels from the bottom-left.
#include "engine/base/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace engine::ui {

class Canvas;
class RectTransform;

class RectTransformUtility {
public:
    // Where the screen point's ray meets the rectangle's plane, in the rectangle's local units; false when
    // the ray runs parallel to the plane or meets it behind the camera.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
    // A world point on the screen (null camera: the point's x and y, as for overlay canvases).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // The element's world point moved to whole screen pixels when its canvas is pixel perfect (screen-space
    // canvases only); the point unchanged otherwise.
    static Vector2 PixelAdjustPoint(Vector2 point, const Transform* elementTransform, const Canvas* canvas);
    // The rectangle's screen area, snapped the same way.
    static Rect PixelAdjustRect(const RectTransform* rect, const Canvas* canvas);
    // The rectangle's corners on the screen, as the box around them.
    static Rect ScreenRect(const RectTransform* rect, const Camera* camera);
};

}  // namespace engine::ui
