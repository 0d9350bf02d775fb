#pragma once
// The photo-booth button of the overworld HUD. Without stored consent a press asks the parent gate (then
// the consent pop-up); with it, the camera permission is asked for and, once granted, the photo-booth
// tutorial or the booth itself opens.
//
// Scene set-up: on the photo-booth button among the overworld HUD's children; its press is bound to
// PhotoboothButtonPressed.
//   { "type": "OverworldPhotoBoothButton" }
#include "engine/object/Behaviour.h"

namespace nookery {

class OverworldPhotoBoothButton : public engine::Behaviour {
    ENGINE_OBJECT(OverworldPhotoBoothButton, engine::Behaviour)
public:
    static constexpr const char* kCameraPermission = "android.permission.CAMERA";

    void PhotoboothButtonPressed();
    // Waits for the camera permission, then opens the booth (or the booth's first-time tutorial).
    engine::Routine ShowPhotoBoothCoroutine();
    // Ends once the camera permission is granted (asking for it when it is not); no time-out.
    engine::Routine GetPermissions();
    void HandleShowPhotoBoothButtonPress();
};

}  // namespace nookery
