#include "src/shell/ui/effects/CanvasPoints.h"

namespace nookery {

engine::Vector3 CanvasPointToWorld(const engine::ui::Canvas* canvas, engine::Vector2 canvasPoint) {
    if (!canvas) return {canvasPoint.x, canvasPoint.y, 0};
    return canvas->transform()->TransformPoint({canvasPoint.x, canvasPoint.y, 0});
}

}  // namespace nookery
