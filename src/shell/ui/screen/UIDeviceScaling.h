#pragma once
// Insets the rectangle that holds the panels into the screen's safe area (notches, rounded corners) and, on
// tablets, lets the canvas scale by width and height alike. Re-runs on every orientation or screen-size change.
// On a full-stretch rectangle below the canvas:
//   { "name": "SafeArea", "parent": 10, "components": [
//       { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
//       { "type": "UIDeviceScaling", "scaleDownUIonTablet": true } ] }
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/core/OrientationChecker.h"
#include "src/core/Singleton.h"

namespace nookery {

class UIDeviceScaling : public Singleton<UIDeviceScaling> {
    ENGINE_OBJECT(UIDeviceScaling, Singleton<UIDeviceScaling>)
public:
    static constexpr float kTabletAspect = 1.778f;  // below this width / height the screen counts as a tablet's
    static constexpr float kTabletMatch = 0.5f;

    bool scaleDownUIonTablet = false;  // "Tablet Scaling"
    template <class V>
    void Fields(V& v) {
        v("scaleDownUIonTablet", scaleDownUIonTablet);
    }

    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
    engine::Ref<engine::ui::RectTransform> canvasRect;
    engine::Ref<engine::ui::RectTransform> rect;

    // The padded rectangle after the last inset, in canvas units.
    engine::Rect ScaledSafeSpace() const { return scaledSafeSpace_; }
    engine::ui::RectTransform* RectTransform();

    // The editor's "Update Safe Area".
    void UpdatePadding();
    static engine::Rect GetSafeArea();
    std::string GetDebugText();
    void UpdateOrientation(DeviceOrientation orientation);

    void Awake() override;
    void OnDestroy() override;

private:
    void FindParts();
    engine::Rect scaledSafeSpace_;
    int listener_ = 0;
};

const char* DeviceOrientationName(DeviceOrientation o);

}  // namespace nookery
