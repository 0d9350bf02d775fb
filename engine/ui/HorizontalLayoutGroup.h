#pragma once
// Children side by side, left to right (right to left with reverseArrangement).
//   { "type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
//     "childControlWidth": false, "childForceExpandWidth": false }
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_OBJECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace engine::ui
