/*
 * Sizes and places children as equal cells. The input passes turn the child count into columns and
 * rows and report the room these need; the layout passes then set sizes on the horizontal axis and
 * positions on the vertical one. The flexible case reads the group's real width for its row count,
 * so horizontal layout must be done before the vertical input is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER(GridLayoutGroup)

namespace {
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base pass runs before rectChildren is read; the vertical pass reads the same list
    // without calling the base.
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = safeConstraintCount();
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up so that a part-filled column counts: 7 children in 3 rows give 2.33, so 3
        // columns. The 0.001 keeps a rounding error just above a whole number from adding a
        // column.
        minColumns = preferredColumns = static_cast<int>(std::ceil(float(count) / float(safeConstraintCount()) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 7 children give a root of 2.65, so 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(float(count))));
    }
    // Each column brings one gap and the last gap is taken off again: 3 columns of 100 with
    // spacing 20 and no padding give 360 - 20 = 340.
    SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
                          padding.horizontal() + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(float(count) / float(safeConstraintCount()) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = safeConstraintCount();
    } else {
        RectTransform* rt = rectTransform();
        float width = rt ? rt->rect().width : 0;
        // Adding one gap to the room makes up for the last cell having none: a width of 340 with
        // cells of 100 and spacing 20 gives 360 / 120 = 3. At least one column is kept when the
        // width is too small for a cell.
        int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(float(count) / float(cellCountX)));
    }
    float h = padding.vertical() + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    SetLayoutInputForAxis(h, h, -1, 1);
}

std::pair<int, int> GridLayoutGroup::CellCounts(int count, float width, float height) const {
    int cellCountX = 1, cellCountY = 1;
    auto fit = [](float room, float cell, float gap) {
        // Cells that take up no room would divide by zero, so their number is unbounded and the
        // caller cuts it down to the child count.
        if (cell + gap <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = safeConstraintCount();
        // Whole lines plus one for a remainder: 7 children in 3 columns give 2 + 1 = 3 rows. Up to
        // 3 children leave the single row set above.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = safeConstraintCount();
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = fit(width - padding.horizontal(), cellSize.x, spacing.x);
        cellCountY = fit(height - padding.vertical(), cellSize.y, spacing.y);
    }
    return {cellCountX, cellCountY};
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; positions follow in the vertical pass.
        for (RectTransform* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float width = rt->rect().width, height = rt->rect().height;
    auto [cellCountX, cellCountY] = CellCounts(count, width, height);
    // Relies on the order of the Corner values: odd ones are on the right, and those from 2 up are
    // at the bottom.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    auto ceilDiv = [](int a, int b) { return static_cast<int>(std::ceil(float(a) / float(b))); };
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // The block covers cells in use, not all that would fit: 2 children where 5 columns fit
        // make a block 2 wide, which the alignment can then centre. The lower bound of 1 holds
        // even with no children.
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, count));
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, ceilDiv(count, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, count));
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, ceilDiv(count, cellsPerMainAxis)));
    }
    Vector2 required{float(actualCellCountX) * cellSize.x + float(actualCellCountX - 1) * spacing.x,
                     float(actualCellCountY) * cellSize.y + float(actualCellCountY - 1) * spacing.y};
    // The offsets come from the size of the whole block, so one start point serves all the cells.
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the used block: with 3 columns, the first child's column 0 becomes 2.
        if (cornerX == 1) px = actualCellCountX - 1 - px;
        if (cornerY == 1) py = actualCellCountY - 1 - py;
        RectTransform* child = children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (Get(cellSize, 0) + Get(spacing, 0)) * float(px), Get(cellSize, 0));
        SetChildAlongAxis(child, 1, start.y + (Get(cellSize, 1) + Get(spacing, 1)) * float(py), Get(cellSize, 1));
    }
}

}  // namespace engine::ui
