#pragma once
// The photo booth: a live camera preview with overlays, a 3-2-1 countdown and the captured picture saved
// to the gallery. While enabled it follows the device orientation; the camera stream hands it each new
// camera texture through SetTexture.
//
// Scene set-up: one object under the panel manager's canvas, inactive at start.
//   { "type": "PhotoBoothPanel", "previewImage": "#61/Transform" }
#include "engine/object/Ref.h"
#include "src/core/OrientationChecker.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class PhotoBoothPanel : public Panel {
    ENGINE_OBJECT(PhotoBoothPanel, Panel)
public:
    engine::Ref<engine::Transform> previewImage;  // the camera preview
    template <class V>
    void Fields(V& v) {
        v("previewImage", previewImage);
    }

    void OnEnable() override;
    void OnDisable() override;

    // The camera stream made a new texture.
    void SetTexture() override;
    // The preview turns 180 degrees in landscape-right, else stands upright.
    void OnScreenRotate(DeviceOrientation orientation);

private:
    int orientationListener_ = 0;
};

}  // namespace nookery
