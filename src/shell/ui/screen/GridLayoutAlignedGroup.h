#pragma once
// A grid layout whose last, incomplete line is aligned on its own by the child alignment (centred under the
// full lines when the alignment is centred) instead of starting at the grid's start corner.
//   { "type": "GridLayoutAlignedGroup", "cellSize": [220, 220], "spacing": [20, 20],
//     "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "UpperCenter" }
#include "engine/ui/GridLayoutGroup.h"

namespace nookery {

class GridLayoutAlignedGroup : public engine::ui::GridLayoutGroup {
    ENGINE_OBJECT(GridLayoutAlignedGroup, engine::ui::GridLayoutGroup)
public:
    template <class V>
    void Fields(V&) {}

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void SetCellsAlongAxis(int axis);
};

}  // namespace nookery
