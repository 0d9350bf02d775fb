#pragma once
// Screen and world points in the local units of a screen-space canvas's rectangle, and back to world points
// under that canvas (to place an effect that is a child anywhere below it).
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace nookery {

class CanvasPoints {
public:
    // The world point as `camera` sees it, as a canvas point; (0, 0) and an error line without a camera.
    static engine::Vector2 WorldPositionToCanvasPoint(engine::Camera* camera, engine::ui::Canvas* canvas,
                                                      engine::Vector3 worldPosition);
    static engine::Vector2 ScreenPointToCanvasPoint(engine::ui::Canvas* canvas, engine::Vector2 screenPoint);
    // The world position of a canvas point (z 0 on the canvas).
    static engine::Vector3 CanvasPointToWorld(engine::ui::Canvas* canvas, engine::Vector2 canvasPoint);
};

}  // namespace nookery
