#pragma once
// Sizes its own rectangle to its content's layout size (minimum or preferred) along each axis it fits:
// a text to its text, a layout group to its children (a scroll view's content to its list).
//   { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" }
#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
    ENGINE_OBJECT(ContentSizeFitter, Behaviour)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    ENGINE_NESTED_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    template <class V>
    void Fields(V& v) {
        v("horizontalFit", horizontalFit);
        v("verticalFit", verticalFit);
    }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void Awake() override;

private:
    void Fit(int axis);
};

}  // namespace engine::ui
