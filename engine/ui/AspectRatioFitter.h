#pragma once
// Keeps its rectangle at `aspectRatio` (width / height): the width sets the height, the height the width,
// or the largest rectangle of that shape inside the parent (FitInParent) or the smallest covering it
// (EnvelopeParent), centred.
//   { "type": "AspectRatioFitter", "aspectMode": "FitInParent", "aspectRatio": 1.333 }
#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

class AspectRatioFitter : public Behaviour, public ILayoutSelfController {
    ENGINE_OBJECT(AspectRatioFitter, Behaviour)
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    ENGINE_NESTED_ENUM(AspectMode, None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent)
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;
    template <class V>
    void Fields(V& v) {
        v("aspectMode", aspectMode);
        v("aspectRatio", aspectRatio);
    }

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override { UpdateRect(); }
    void UpdateRect();
    void Awake() override;
};

}  // namespace engine::ui
