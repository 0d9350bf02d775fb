#pragma once
// Sizes the cells of the grid layout on its object from the space it has: by width, by height, as large as
// fit both ways (3, the default) or large enough to cover both ways (4), keeping `aspectRatio` (cell height /
// cell width). Fits when enabled and when the orientation or screen size changes.
//   { "type": "GridLayoutGroup", "constraint": "FixedColumnCount", "constraintCount": 3, "spacing": [24, 24] },
//   { "type": "GridLayoutResizer", "aspectMode": 3, "aspectRatio": 1 }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/core/OrientationChecker.h"

namespace nookery {

class GridLayoutResizer : public engine::Behaviour {
    ENGINE_OBJECT(GridLayoutResizer, engine::Behaviour)
public:
    enum AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };

    int aspectMode = FitInParent;
    float aspectRatio = 1;
    engine::Ref<engine::ui::RectTransform> parentRect;  // its own rectangle when unset
    template <class V>
    void Fields(V& v) {
        v("aspectMode", aspectMode);
        v("aspectRatio", aspectRatio);
        v("parentRect", parentRect);
    }

    int childCount = 0;  // counted at the last fit
    engine::Ref<engine::ui::GridLayoutGroup> gridLayout;

    void AutoFit();
    void UpdateChildCount();
    void AdjustForWidth();
    void AdjustForHeight();
    void AdjustForFit();
    void AdjustForEnvelope();
    float GetAvailableWidth();
    float GetAvailableHeight();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool FindParts();
    void OnOrientationChanged(DeviceOrientation);
    int listener_ = 0;
};

}  // namespace nookery
