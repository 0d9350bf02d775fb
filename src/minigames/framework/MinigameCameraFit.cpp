/*
 * Widens an orthographic camera on screens narrower than the design, so the full designed width
 * stays visible. Awake stores the scene's size once, and Fit works from that stored size, so
 * repeated fits do not add up.
 */
#include "src/minigames/framework/MinigameCameraFit.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace nookery {

ENGINE_REGISTER(MinigameCameraFit)

float MinigameCameraFit::WidenFor(float aspect) {
    // The negated test also catches NaN. A 4:3 screen against 16:9 gives 1.778 / 1.333 = 1.333, so
    // a size of 5 becomes about 6.67.
    if (!(aspect > 0) || !std::isfinite(aspect) || aspect >= kDesignAspect) return 1;
    return kDesignAspect / aspect;
}

void MinigameCameraFit::Awake() {
    camera_ = GetComponent<engine::Camera>();
    if (!camera_) {
        engine::Log::Error("MinigameCameraFit on \"" + gameObject()->name + "\": no camera on the object");
        return;
    }
    if (!camera_->orthographic)
        engine::Log::Warning("MinigameCameraFit on \"" + gameObject()->name + "\": a perspective camera is left as it is");
    designSize_ = camera_->orthographicSize;
    Fit();
}

void MinigameCameraFit::LateUpdate() {
    if (engine::Screen::width() != fittedWidth_ || engine::Screen::height() != fittedHeight_) Fit();
}

void MinigameCameraFit::Fit() {
    // Stored before the early return, so LateUpdate does not call Fit every frame when there is
    // nothing to fit.
    fittedWidth_ = engine::Screen::width();
    fittedHeight_ = engine::Screen::height();
    if (!camera_ || !camera_->orthographic) return;
    float widen = WidenFor(camera_->aspect());
    // Exactly the scene's size when nothing widens, so 16:9 renders as designed.
    camera_->orthographicSize = widen == 1 ? designSize_ : designSize_ * widen;
}

}  // namespace nookery
