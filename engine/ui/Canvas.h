#pragma once
// A canvas: the root of a user interface. Its graphics (and those of its descendants) are drawn in
// hierarchy order, later ones in front.
//
// Render modes:
//   ScreenSpaceOverlay  drawn over every camera; the canvas's own rectangle is the screen divided by the
//                       scale factor, and its units are screen pixels times the scale factor;
//   ScreenSpaceCamera   placed `planeDistance` in front of `worldCamera`, filling its view, drawn among that
//                       camera's objects by `sortingLayerName` and `sortingOrder` (without a camera it is
//                       drawn as an overlay);
//   WorldSpace          a rectangle in the world where its transform puts it, sorted like a camera canvas.
// The root canvas's transform is driven (position, size, scale); a CanvasScaler on it sets the scale factor.
// Overlay canvases are drawn by sorting order (then in the order they were made). A nested canvas is drawn
// with its parent canvas, in hierarchy order, unless it has `overrideSorting`: then it sorts on its own
// order, like a root canvas (pop-ups and drop-down lists above everything).
//
//   { "type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10 }
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas : public Behaviour {
    ENGINE_OBJECT(Canvas, Behaviour)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool pixelPerfect = false;
    float referencePixelsPerUnit = 100;
    template <class V>
    void Fields(V& v) {
        v("renderMode", renderMode);
        v("worldCamera", worldCamera);
        v("planeDistance", planeDistance);
        v("overrideSorting", overrideSorting);
        v("sortingLayerName", sortingLayerName);
        v("sortingOrder", sortingOrder);
        v("pixelPerfect", pixelPerfect);
        v("referencePixelsPerUnit", referencePixelsPerUnit);
    }

    RectTransform* rectTransform() const;
    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit: set by the canvas scaler (1 without one); nested canvases read the root's.
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    // The mode in effect: a camera canvas without a camera is an overlay.
    RenderMode EffectiveRenderMode() const;
    // The camera that sees the canvas; null for overlays (world canvases fall back to the main camera).
    Camera* eventCamera() const;
    // The screen pixels the root canvas covers (the camera's viewport for camera canvases).
    Rect pixelRect() const;
    int sortingLayerValue() const;
    // The place of this canvas among those drawn in the last frame (-1 when it was not drawn).
    int renderOrder() const { return renderOrder_; }
    void SetRenderOrder(int order) { renderOrder_ = order; }  // by the user-interface service

    // Updates the scalers, rectangles and layouts of every canvas now (it is done before event handling
    // and before drawing each frame).
    static void ForceUpdateCanvases();

    // Places the root canvas's rectangle (by the user-interface service, before its layout pass).
    void DriveRoot();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
    int renderOrder_ = -1;
};

}  // namespace engine::ui
