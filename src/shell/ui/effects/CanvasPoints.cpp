/*
 * Converts between screen pixels, world positions and a canvas's local units. World points pass
 * through the camera to the screen and then share the screen conversion.
 */
#include "src/shell/ui/effects/CanvasPoints.h"

#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace nookery {

engine::Vector2 CanvasPoints::WorldPositionToCanvasPoint(engine::Camera* camera, engine::ui::Canvas* canvas,
                                                         engine::Vector3 worldPosition) {
    if (!camera) {
        engine::Log::Error("For some reason we passed in a null camera?");
        return {};
    }
    engine::Vector3 s = camera->WorldToScreenPoint(worldPosition);
    // Only x and y go on; the depth from the camera is dropped.
    return ScreenPointToCanvasPoint(canvas, {s.x, s.y});
}

engine::Vector2 CanvasPoints::ScreenPointToCanvasPoint(engine::ui::Canvas* canvas, engine::Vector2 screenPoint) {
    // Without a canvas the pixels come back unchanged, and CanvasPointToWorld likewise passes x
    // and y through, so the round trip keeps the point.
    if (!canvas || !canvas->rectTransform()) return screenPoint;
    engine::Vector2 local;
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(), screenPoint,
                                                                        canvas->eventCamera(), local);
    return local;
}

engine::Vector3 CanvasPoints::CanvasPointToWorld(engine::ui::Canvas* canvas, engine::Vector2 canvasPoint) {
    if (!canvas) return {canvasPoint.x, canvasPoint.y, 0};
    return canvas->transform()->TransformPoint({canvasPoint.x, canvasPoint.y, 0});
}

}  // namespace nookery
