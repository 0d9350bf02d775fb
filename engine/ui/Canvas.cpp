/*
 * Finds the canvas that governs a nested one and places the root canvas's rectangle. Mode, camera
 * and scale are read from the topmost enabled canvas, found by walking up the hierarchy on each
 * call, so enabling or disabling a canvas above takes effect at once. DriveRoot turns the pixel
 * area and scale factor into size, scale, rotation and position, so the scale factor has to be set
 * before it runs.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UICast.h"

namespace engine::ui {

ENGINE_REGISTER(Canvas)

RectTransform* Canvas::rectTransform() const { return As<RectTransform>(transform()); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (Component* k : t->gameObject()->components())
            if (Canvas* c = As<Canvas>(k); c && c->isActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // Starts at this canvas and is overwritten on the way up, so the topmost enabled canvas wins;
    // with none above, the result is this canvas, even if it is disabled.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (Component* k : t->gameObject()->components())
            if (Canvas* c = As<Canvas>(k); c && c->isActiveAndEnabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    return root == this ? scaleFactor_ : root->scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Zero, negative, NaN and infinite factors leave the last good one in place; DriveRoot divides
    // by it.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    scaleFactor_ = factor;
}

RenderMode Canvas::EffectiveRenderMode() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera) return RenderMode::ScreenSpaceOverlay;
    return root->renderMode;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (EffectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera.get();
        case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

Rect Canvas::pixelRect() const {
    if (Camera* cam = eventCamera(); cam && EffectiveRenderMode() == RenderMode::ScreenSpaceCamera)
        return cam->pixelRect();
    return {0, 0, float(Screen::width()), float(Screen::height())};
}

int Canvas::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName); }

void Canvas::ForceUpdateCanvases() {
    if (UIService* s = UIService::TryGet()) s->UpdateCanvases();
}

void Canvas::DriveRoot() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    RenderMode mode = EffectiveRenderMode();
    if (mode == RenderMode::WorldSpace) return;  // placed by its own transform
    // Its own factor, not the root's: the method is meant for root canvases, where the two are the
    // same.
    float s = scaleFactor_;
    Rect pr = pixelRect();
    Vector3 center{pr.x + pr.width / 2, pr.y + pr.height / 2, 0};
    Quaternion rotation;
    float unit = 1;  // world units per screen pixel
    if (mode == RenderMode::ScreenSpaceCamera) {
        Camera* cam = worldCamera.get();
        float d = planeDistance;
        center = cam->ViewportToWorldPoint({0.5f, 0.5f, d});
        rotation = cam->transform()->rotation();
        // An orthographicSize of 5 shows 10 world units; over 1000 pixels that makes unit 0.01. At
        // scale factor 2 the canvas is 500 units high with scale 0.02, which fills the 10 again.
        float viewHeight = cam->orthographic ? 2 * cam->orthographicSize
                                             : 2 * d * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
        unit = pr.height > 0 ? viewHeight / pr.height : 1;
    }
    // With both anchors on one point, sizeDelta is the size itself.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({pr.width / s, pr.height / s});
    Vector3 scale{unit * s, unit * s, unit * s};
    // The tolerance grows with the value: about 0.00001 near zero, about 0.01 at a length of 1000.
    // Transforms are written only beyond it, so rounding does not touch them every frame.
    auto differs = [](Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() > 1e-10f * (1 + b.sqrMagnitude()); };
    if (differs(rt->localScale(), scale)) rt->SetLocalScale(scale);
    if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
    if (differs(rt->position(), center)) rt->SetPosition(center);
}

void Canvas::Awake() { EnsureRectTransform(this); }
void Canvas::OnEnable() {
    UIService::Get().AddCanvas(this);
    // Placed at once, so code that wakes before the next frame reads the right positions (layout follows
    // in the frame, when the components below are awake).
    if (!isRootCanvas()) return;
    // The scaler goes first, because DriveRoot uses the factor it sets.
    for (Component* c : gameObject()->components())
        if (auto* s = As<CanvasScaler>(c); s && s->enabled()) s->Handle();
    DriveRoot();
    if (RectTransform* rt = rectTransform()) rt->ForceUpdateRectTransforms();
}
void Canvas::OnDisable() {
    if (UIService* s = UIService::TryGet()) s->RemoveCanvas(this);
}

}  // namespace engine::ui
