/*
 * Gathers the children a group arranges, keeps the group's size totals for each axis, and turns
 * distances from the top-left corner into anchored positions. The collected list and the totals
 * are the state carried from the input passes to the placing passes, where GetStartOffset gives
 * the first position and the SetChildAlongAxis helpers write each child.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICast.h"

namespace engine::ui {

ENGINE_REGISTER(LayoutGroup)

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return As<RectTransform>(transform()); }

void LayoutGroup::Awake() { EnsureRectTransform(this); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is refilled only here, so later passes work with the children that were active and
    // not ignored at this point.
    rectChildren_.clear();
    for (Transform* t : transform()->children()) {
        auto* r = As<RectTransform>(t);
        if (!r || !r->gameObject()->activeInHierarchy() || LayoutUtility::IsIgnored(r)) continue;
        rectChildren_.push_back(r);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const { return AlignmentOnAxis(childAlignment, axis); }

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    RectTransform* rt = rectTransform();
    float available = rt ? Get(rt->rect().size(), axis) : 0;
    // With width 200, content 120 and padding 10 + 10 the surplus is 60, so centred content starts
    // at 10 + 30 = 40. Content that overflows makes the surplus negative and, unless aligned to
    // the left or top, starts before the padding.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) {
    if (!rect) return;
    rect->SetAnchors({0, 1}, {0, 1});
    Vector2 a = rect->anchoredPosition();
    float size = Get(rect->sizeDelta(), axis), pivot = Get(rect->pivot(), axis);
    // The anchored position locates the pivot and y grows upward, so vertical distances are
    // negated: pos 10, size 40 and pivot 0.25 give -10 - 40 * 0.75 = -40.
    At(a, axis) = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
    rect->SetAnchoredPosition(a);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
    if (!rect) return;
    // The anchors must meet at one point before the size is written, because only then does
    // sizeDelta equal the size itself.
    rect->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = rect->sizeDelta();
    At(sd, axis) = size;
    rect->SetSizeDelta(sd);
    Vector2 a = rect->anchoredPosition();
    float pivot = Get(rect->pivot(), axis);
    At(a, axis) = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
    rect->SetAnchoredPosition(a);
}

}  // namespace engine::ui
