/*
 * Derives a scale factor from the pixel area and dpi and hands it to the root canvas on the same
 * object. ComputeScaleFactor only calculates; Handle picks the canvas, replaces unusable results
 * with 1 and stores the factor for Canvas::DriveRoot.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

ENGINE_REGISTER(CanvasScaler)

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor;
        case ScaleMode::ConstantPhysicalSize: {
            float d = dpi > 0 ? dpi : fallbackScreenDPI;
            return defaultSpriteDPI > 0 ? d / defaultSpriteDPI : 1.0f;
        }
        case ScaleMode::ScaleWithScreenSize: break;
    }
    // Without positive sizes the ratios or their logarithms would be meaningless.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    float wr = screen.x / referenceResolution.x, hr = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(wr, hr);
        case ScreenMatchMode::Shrink: return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending logarithms treats doubling and halving as equal opposites: ratios 2 and 0.5 at
    // match 0.5 give 1, where a plain average would give 1.25.
    float m = Mathf::Clamp01(matchWidthOrHeight);
    float logWeighted = Mathf::LerpUnclamped(std::log2(wr), std::log2(hr), m);
    return std::pow(2.0f, logWeighted);
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    // Nested canvases take their factor from the root, so one set here would go unread.
    if (!canvas || !canvas->isRootCanvas()) return;
    if (canvas->EffectiveRenderMode() == RenderMode::WorldSpace) return;
    Rect pr = canvas->pixelRect();
    float f = ComputeScaleFactor(pr.size(), Screen::dpi());
    // ConstantPixelSize returns its field unchecked, so a zero or negative setting is caught here.
    if (!(f > 0) || !std::isfinite(f)) {
        Log::Once(LogLevel::Warning, "ui:scaler:" + std::to_string(GetInstanceID()),
                  "CanvasScaler on \"" + gameObject()->name + "\": its settings give no usable scale; using 1");
        f = 1;
    }
    canvas->SetScaleFactor(f);
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace engine::ui
