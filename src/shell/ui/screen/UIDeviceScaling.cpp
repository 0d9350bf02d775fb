/*
 * Turns the screen's safe area from pixels into canvas units and writes it as the offsets of one
 * rectangle. Awake finds the rectangle and the canvas, applies the inset and then listens for
 * orientation changes, which run UpdatePadding again. On screens with a low enough aspect it also
 * changes how the canvas scaler matches width and height.
 */
#include "src/shell/ui/screen/UIDeviceScaling.h"

#include <fmt/format.h>

#include "engine/app/Screen.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace nookery {

ENGINE_REGISTER(UIDeviceScaling)
ENGINE_METHOD(UIDeviceScaling, UpdatePadding)

const char* DeviceOrientationName(DeviceOrientation o) {
    switch (o) {
        case DeviceOrientation::Portrait: return "Portrait";
        case DeviceOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case DeviceOrientation::LandscapeLeft: return "LandscapeLeft";
        case DeviceOrientation::LandscapeRight: return "LandscapeRight";
        case DeviceOrientation::FaceUp: return "FaceUp";
        case DeviceOrientation::FaceDown: return "FaceDown";
        default: return "Unknown";
    }
}

// The canvas rectangle comes from the nearest scaler's object or, when there is no scaler, from
// the nearest canvas; with neither it stays unset and UpdatePadding works in pixels.
void UIDeviceScaling::FindParts() {
    rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (!rect) rect = engine::ui::EnsureRectTransform(this);
    canvasScaler = GetComponentInParent<engine::ui::CanvasScaler>(true);
    if (engine::ui::CanvasScaler* s = canvasScaler.get())
        canvasRect = dynamic_cast<engine::ui::RectTransform*>(s->transform());
    else if (auto* c = GetComponentInParent<engine::ui::Canvas>(true))
        canvasRect = c->rectTransform();
}

engine::ui::RectTransform* UIDeviceScaling::RectTransform() {
    // Looks the parts up on demand, so a caller can ask for the rectangle before Awake has run.
    if (!rect) FindParts();
    return rect.get();
}

void UIDeviceScaling::Awake() {
    Singleton<UIDeviceScaling>::Awake();
    FindParts();
    UpdatePadding();
    listener_ = OrientationChecker::OnOrientationChange().Add(this, &UIDeviceScaling::UpdateOrientation);
}

void UIDeviceScaling::OnDestroy() {
    OrientationChecker::OnOrientationChange().Remove(listener_);
    Singleton<UIDeviceScaling>::OnDestroy();
}

void UIDeviceScaling::UpdateOrientation(DeviceOrientation) { UpdatePadding(); }

engine::Rect UIDeviceScaling::GetSafeArea() { return engine::Screen::safeArea(); }

void UIDeviceScaling::UpdatePadding() {
    if (!rect) FindParts();
    engine::ui::RectTransform* r = rect.get();
    if (!r) return;
    // The canvas rectangle is sized from the screen once a frame; make sure it is current.
    engine::ui::Canvas::ForceUpdateCanvases();
    float screenW = float(engine::Screen::width()), screenH = float(engine::Screen::height());
    // Both sizes are divisors below.
    if (screenW <= 0 || screenH <= 0) return;
    engine::Rect s = GetSafeArea();
    // Using the screen itself as the canvas makes both scale factors 1.
    engine::Rect canvas = canvasRect ? canvasRect->rect() : engine::Rect(0, 0, screenW, screenH);
    float sx = canvas.width / screenW, sy = canvas.height / screenH;
    r->SetOffsetMin({sx * s.xMin(), sy * s.yMin()});
    // The upper offsets are zero or negative for an area inside the screen. On a screen 2000
    // pixels wide with a canvas of 1000 units, a safe area from 100 to 1900 gives a left offset of
    // 0.5 * 100 = 50 and a right one of 0.5 * (1900 - 2000) = -50.
    r->SetOffsetMax({sx * (s.xMin() + s.width - screenW), sy * (s.yMin() + s.height - screenH)});
    scaledSafeSpace_ = r->rect();
    // A screen of 2048 by 1536 has an aspect of 1.33 and takes the tablet match; 2400 by 1080 has
    // 2.22 and keeps the scaler's own value. 1920 by 1080, at about 1.7778, also falls just below
    // the limit.
    if (scaleDownUIonTablet && screenW / screenH < kTabletAspect)
        if (engine::ui::CanvasScaler* scaler = canvasScaler.get()) scaler->matchWidthOrHeight = kTabletMatch;
}

std::string UIDeviceScaling::GetDebugText() {
    engine::Rect s = GetSafeArea();
    DeviceOrientation now = OrientationChecker::GetOrientation();
    engine::ui::RectTransform* r = RectTransform();
    // These offsets are what the text prints after "Anchors"; they are zeros when there is no
    // rectangle.
    engine::Vector2 mn = r ? r->offsetMin() : engine::Vector2{}, mx = r ? r->offsetMax() : engine::Vector2{};
    return fmt::format("Screen:\n{}({})\nLast Good: {}\n, Width:{}, Height:{}\n\nSafe Area Rect:\n", DeviceOrientationName(now),
                       OrientationChecker::IsSupportedOrientation(now) ? "True" : "False",
                       DeviceOrientationName(OrientationChecker::Orientation()), engine::Screen::width(),
                       engine::Screen::height()) +
           fmt::format("x {0}, xMin {1}, xMax {2}, width {3}\ny {4}, yMin {5}, yMax {6}, height {7}", s.x, s.xMin(),
                       s.xMax(), s.width, s.y, s.yMin(), s.yMax(), s.height) +
           "\n\nAnchors" + fmt::format("min {:.3f},{:.3f} max {:.3f},{:.3f}", mn.x, mn.y, mx.x, mx.y);
}

}  // namespace nookery
