/*
 * Sets a rectangle's size along one axis per layout pass, from the minimum or preferred size that
 * LayoutUtility reports for it; axis 0 is horizontal and 1 vertical.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICast.h"

namespace engine::ui {

ENGINE_REGISTER(ContentSizeFitter)

void ContentSizeFitter::Awake() { EnsureRectTransform(this); }

void ContentSizeFitter::Fit(int axis) {
    auto* rt = As<RectTransform>(transform());
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis is left alone, so its size can be set elsewhere.
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine::ui
