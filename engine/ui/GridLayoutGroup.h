#pragma once
// Children in a grid of equal cells (`cellSize`, `spacing` between them), filling lines along `startAxis`
// from `startCorner`. The cell counts: with FixedColumnCount, `constraintCount` columns and as many rows
// as the children need; with FixedRowCount the reverse; otherwise as many columns as fit the width (and
// rows as fit the height). The whole block of used cells is placed by the child alignment and the padding;
// a last line that is not full starts at the block's start corner.
//
// The horizontal pass anchors every child at the top-left and gives it the cell size; the vertical pass
// places them (so a subclass overriding the passes can place them its own way).
//   { "type": "GridLayoutGroup", "cellSize": [200, 200], "spacing": [20, 20], "constraint": "FixedColumnCount",
//     "constraintCount": 3, "childAlignment": "UpperCenter" }
#include <utility>

#include "engine/base/Enum.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
    ENGINE_OBJECT(GridLayoutGroup, LayoutGroup)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    ENGINE_NESTED_ENUM(Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
    enum class Axis { Horizontal, Vertical };
    ENGINE_NESTED_ENUM(Axis, Horizontal, Vertical)
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    ENGINE_NESTED_ENUM(Constraint, Flexible, FixedColumnCount, FixedRowCount)

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    template <class V>
    void Fields(V& v) {
        v("startCorner", startCorner);
        v("startAxis", startAxis);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("constraint", constraint);
        v("constraintCount", constraintCount);
    }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    // Axis 0: anchors and sizes; axis 1: the cell counts and every child's position.
    void SetCellsAlongAxis(int axis);
    // Columns and rows for `count` children in a width x height rect (INT_MAX: unbounded).
    std::pair<int, int> CellCounts(int count, float width, float height) const;
    int safeConstraintCount() const { return constraintCount < 1 ? 1 : constraintCount; }
};

}  // namespace engine::ui
