#pragma once
// Lets a background inside the safe-area rectangle (UIDeviceScaling) stretch back out to the real screen
// edges, on the chosen sides. Re-runs when enabled and on every orientation or screen-size change.
//   { "type": "FillScreen", "fillBottom": false }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "src/core/OrientationChecker.h"

namespace nookery {

class FillScreen : public engine::Behaviour {
    ENGINE_OBJECT(FillScreen, engine::Behaviour)
public:
    bool fillLeft = true;
    bool fillRight = true;
    bool fillBottom = true;
    bool fillTop = true;
    template <class V>
    void Fields(V& v) {
        v("fillLeft", fillLeft);
        v("fillRight", fillRight);
        v("fillBottom", fillBottom);
        v("fillTop", fillTop);
    }

    engine::Ref<engine::ui::RectTransform> rect;

    void UpdateFill();
    void OnOrientationChanged(DeviceOrientation orientation);

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};

}  // namespace nookery
