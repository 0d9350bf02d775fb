/*
 * Derives a grid's cell size from the inner space of a rectangle, taking off padding and gaps and
 * dividing by the number of lines. OnEnable and the orientation listener both lead to AutoFit,
 * which refreshes the canvas and the child count before one of the Adjust methods writes cellSize.
 * That order matters, because the count decides how many lines the direction without a fixed count
 * has.
 */
#include "src/shell/ui/screen/GridLayoutResizer.h"

#include <cmath>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"

namespace nookery {

ENGINE_REGISTER(GridLayoutResizer)

using Constraint = engine::ui::GridLayoutGroup::Constraint;

void GridLayoutResizer::OnEnable() {
    if (!listener_)
        listener_ = OrientationChecker::OnOrientationChange().Add(this, &GridLayoutResizer::OnOrientationChanged);
    AutoFit();
}

void GridLayoutResizer::OnDisable() {
    OrientationChecker::OnOrientationChange().Remove(listener_);
    // Zero marks the listener as absent, which lets the next OnEnable add it again.
    listener_ = 0;
}

void GridLayoutResizer::OnOrientationChanged(DeviceOrientation) { AutoFit(); }

// References that are already set are kept, so an assigned parentRect wins over the object's own
// rectangle.
bool GridLayoutResizer::FindParts() {
    if (!gridLayout) gridLayout = GetComponent<engine::ui::GridLayoutGroup>();
    if (!parentRect) parentRect = engine::ui::EnsureRectTransform(this);
    return gridLayout && parentRect;
}

// Inactive children and those the layout ignores take no cell, so counting them would make the
// cells too small.
void GridLayoutResizer::UpdateChildCount() {
    childCount = 0;
    for (engine::Transform* c : transform()->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        auto* r = dynamic_cast<engine::ui::RectTransform*>(c);
        if (r && engine::ui::LayoutUtility::IsIgnored(r)) continue;
        ++childCount;
    }
}

void GridLayoutResizer::AutoFit() {
    if (!FindParts()) return;
    // The parent's size comes from the canvas, which is laid out once a frame; take it as it is now.
    engine::ui::Canvas::ForceUpdateCanvases();
    UpdateChildCount();
    switch (aspectMode) {
        case WidthControlsHeight: AdjustForWidth(); break;
        case HeightControlsWidth: AdjustForHeight(); break;
        case FitInParent: AdjustForFit(); break;
        case EnvelopeParent: AdjustForEnvelope(); break;
        default: break;
    }
}

// With no child counted there is no line to divide by; the space then counts as one line.
float GridLayoutResizer::GetAvailableWidth() {
    if (!FindParts()) return 0;
    engine::ui::GridLayoutGroup& g = *gridLayout;
    float p = parentRect->rect().width - g.padding.left - g.padding.right;
    int n = std::max(1, g.constraintCount);
    if (g.constraint == Constraint::FixedColumnCount) return (p - float(n - 1) * g.spacing.x) / float(n);
    if (g.constraint == Constraint::FixedRowCount) {
        // Seven children in 3 fixed rows need ceil(7 / 3) = 3 columns; 700 units with gaps of 20
        // then leave (700 - 40) / 3 = 220 for each.
        int columns = std::max(1, int(std::ceil(float(childCount) / float(n))));
        return (p - float(columns - 1) * g.spacing.x) / float(columns);
    }
    // Without a fixed count the whole inner width is taken as one cell's.
    return p;
}

float GridLayoutResizer::GetAvailableHeight() {
    if (!FindParts()) return 0;
    engine::ui::GridLayoutGroup& g = *gridLayout;
    float q = parentRect->rect().height - g.padding.top - g.padding.bottom;
    int n = std::max(1, g.constraintCount);
    if (g.constraint == Constraint::FixedRowCount) return (q - float(n - 1) * g.spacing.y) / float(n);
    if (g.constraint == Constraint::FixedColumnCount) {
        int rows = std::max(1, int(std::ceil(float(childCount) / float(n))));
        return (q - float(rows - 1) * g.spacing.y) / float(rows);
    }
    return q;
}

void GridLayoutResizer::AdjustForWidth() {
    if (!FindParts()) return;
    float w = parentRect->rect().width;
    if (std::isnan(w) || w <= 0) return;
    float aw = GetAvailableWidth();
    gridLayout->cellSize = {aw, aw * aspectRatio};
}

void GridLayoutResizer::AdjustForHeight() {
    if (!FindParts()) return;
    float h = parentRect->rect().height;
    // A zero ratio is refused because the width below is divided by it.
    if (std::isnan(h) || h <= 0 || aspectRatio == 0) return;
    float ah = GetAvailableHeight();
    gridLayout->cellSize = {ah / aspectRatio, ah};
}

// Picks the smaller cell. With 200 across, 300 down and a ratio of 1, 300 > 200 lets the width
// decide: the cell is 200 by 200 and height is left over.
void GridLayoutResizer::AdjustForFit() {
    if (GetAvailableHeight() > GetAvailableWidth() * aspectRatio)
        AdjustForWidth();
    else
        AdjustForHeight();
}

// Picks the larger cell: the same 200 and 300 let the height decide, giving 300 by 300, which
// overflows across.
void GridLayoutResizer::AdjustForEnvelope() {
    if (GetAvailableHeight() < GetAvailableWidth() * aspectRatio)
        AdjustForWidth();
    else
        AdjustForHeight();
}

}  // namespace nookery
