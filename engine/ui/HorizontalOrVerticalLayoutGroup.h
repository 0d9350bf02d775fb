#pragma once
// Children in a row (horizontal) or a column (vertical), `spacing` apart. With childControlWidth/Height the
// group sets the children's sizes from their layout sizes (minimum, preferred, then flexible shares of
// what is left); without, it only places them at their own sizes. childForceExpand gives every child a
// flexible share of at least 1 (children spread out to fill). childScale counts children's scale.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_OBJECT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;
    template <class V>
    void Fields(V& v) {
        v("spacing", spacing);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childScaleWidth", childScaleWidth);
        v("childScaleHeight", childScaleHeight);
        v("reverseArrangement", reverseArrangement);
    }

protected:
    // The group's layout sizes along an axis.
    void CalcAlongAxis(int axis, bool isVertical);
    // Places (and sizes) the children along an axis.
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine::ui
