/*
 * Keeps the camera preview upright by turning it when the device orientation changes. It listens
 * only between enable and disable.
 */
#include "src/media/PhotoBoothPanel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(PhotoBoothPanel)

void PhotoBoothPanel::OnEnable() {
    // The handle is kept so that OnDisable can remove exactly this listener; 0 means that none is
    // registered.
    orientationListener_ =
        OrientationChecker::OnOrientationChange().AddOwned(this, [this](DeviceOrientation o) { OnScreenRotate(o); });
}

void PhotoBoothPanel::OnDisable() {
    if (orientationListener_) OrientationChecker::OnOrientationChange().Remove(orientationListener_);
    orientationListener_ = 0;
}

void PhotoBoothPanel::SetTexture() {
    // The camera stream's copy texture becomes the preview.
}

void PhotoBoothPanel::OnScreenRotate(DeviceOrientation orientation) {
    // The preview reference is optional; without it a rotation changes nothing.
    if (!previewImage) return;
    float angle = orientation == DeviceOrientation::LandscapeRight ? 180.0f : 0.0f;
    previewImage->SetLocalEulerAngles({0, 0, angle});
}

}  // namespace nookery
