/*
 * Places children in a grid of equal cells and aligns the last line by the number of cells it
 * really holds. The horizontal pass only sets anchors and sizes; the vertical pass then positions
 * the children on both axes, since the line counts need width and height together.
 */
#include "src/shell/ui/screen/GridLayoutAlignedGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace nookery {

ENGINE_REGISTER(GridLayoutAlignedGroup)

void GridLayoutAlignedGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutAlignedGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutAlignedGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        for (engine::ui::RectTransform* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            // With both anchors on one point, the size delta is the cell's whole size.
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    engine::ui::RectTransform* rt = rectTransform();
    if (!rt || count == 0) return;
    const float width = rt->rect().width, height = rt->rect().height;

    const auto [cellCountX, cellCountY] = CellCounts(count, width, height);
    const bool rowsFirst = startAxis == Axis::Horizontal;
    const int cellsPerLine = rowsFirst ? cellCountX : cellCountY;
    // Rounds up: 7 children at 3 per line make (7 + 2) / 3 = 3 lines.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    int columns, rows;
    if (rowsFirst) {
        // Capped by the child count so that alignment uses only occupied columns: 2 children with
        // room for 5 give 2 columns.
        columns = std::clamp(cellCountX, 1, count);
        rows = std::clamp(cellCountY, 1, std::max(1, ceilDiv(count, cellsPerLine)));
    } else {
        rows = std::clamp(cellCountY, 1, count);
        columns = std::clamp(cellCountX, 1, std::max(1, ceilDiv(count, cellsPerLine)));
    }
    // There is one gap fewer than cells: 3 cells of 220 with gaps of 20 take 700.
    auto extent = [&](int cells, int ax) {
        float cell = ax == 0 ? cellSize.x : cellSize.y, gap = ax == 0 ? spacing.x : spacing.y;
        return float(cells) * cell + float(cells - 1) * gap;
    };
    const float fullStart[2] = {GetStartOffset(0, extent(columns, 0)), GetStartOffset(1, extent(rows, 1))};

    // The last line: its own extent along the start axis, the full extent across it.
    const int inLast = count % cellsPerLine == 0 ? std::min(cellsPerLine, count) : count % cellsPerLine;
    const int mainAxis = rowsFirst ? 0 : 1;
    float lastStart[2] = {fullStart[0], fullStart[1]};
    // With 7 children at 3 per line, the last line has 1 cell and an extent of 220 instead of 700,
    // so when centred it starts 240 further in.
    lastStart[mainAxis] = GetStartOffset(mainAxis, extent(inLast, mainAxis));

    // Odd corner values mirror the columns; values of 2 and 3 mirror the rows.
    const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    const int firstOfLast = count - inLast;
    for (int i = 0; i < count; ++i) {
        const bool last = i >= firstOfLast;
        int along = i % cellsPerLine, line = i / cellsPerLine;
        int px = rowsFirst ? along : line, py = rowsFirst ? line : along;
        // Mirrored corners count from the far end: of the line's own cells along the start axis.
        int lineCellsX = rowsFirst && last ? inLast : columns, lineCellsY = !rowsFirst && last ? inLast : rows;
        // A last line of 2 cells under 3 columns mirrors to 1 and 0, not 2 and 1, because
        // lastStart is already the start of the short line.
        if (cornerX == 1) px = lineCellsX - 1 - px;
        if (cornerY == 1) py = lineCellsY - 1 - py;
        const float* start = last ? lastStart : fullStart;
        engine::ui::RectTransform* child = children[size_t(i)];
        SetChildAlongAxis(child, 0, start[0] + (cellSize.x + spacing.x) * float(px), cellSize.x);
        SetChildAlongAxis(child, 1, start[1] + (cellSize.y + spacing.y) * float(py), cellSize.y);
    }
}

}  // namespace nookery
