/*
 * Keeps a number within two limits and shows it through the anchors of a fill and a handle.
 * Pointer positions become a fraction along the track in UpdateDrag, then a value, and reach Set,
 * as values from code do. Set limits the value, redraws and notifies, in that order, so listeners
 * find the visuals up to date.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

ENGINE_REGISTER(Slider)

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}

// The limits may be given in reverse order, so they are sorted first; Clamp needs the lower one
// first.
float Slider::ClampValue(float input) const {
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float v = Mathf::Clamp(input, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by, so the slider shows as empty.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::SetMinValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    // Needed even though Set redraws, because Set returns early when the value stays the same.
    // With value 5 and maximum 10, moving the minimum from 0 to -10 leaves 5 but shifts the
    // fraction from 0.5 to 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (wholeNumbers_ == v) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float input, bool sendCallback) {
    // NaN and infinities fall back to the minimum. The comparison below ends the call when nothing
    // changes, so a listener that sets the same value again doesn't loop.
    float v = ClampValue(std::isfinite(input) ? input : minValue_);
    if (value_ == v) return;
    value_ = v;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(v);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fields fills value_ without passing through ClampValue, so the limits are applied here,
    // without notifying.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::Start() { UpdateVisuals(); }

// With a fraction of 0.3, the fill spans 0 to 0.3, or 0.7 to 1 when reversed, and the handle sits
// at 0.3 or 0.7. A filled image keeps its full span and gets the fraction as its fill amount.
// Across the axis both stretch from 0 to 1.
void Slider::UpdateVisuals() {
    float nv = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        Image* img = fill->GetComponent<Image>();
        if (img && img->type == Image::Type::Filled) {
            img->SetFillAmount(nv);
        } else if (reverse()) {
            At(mn, a) = 1 - nv;
        } else {
            At(mx, a) = nv;
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        float at = reverse() ? 1 - nv : nv;
        At(mn, a) = at;
        At(mx, a) = at;
        handle->SetAnchors(mn, mx);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return isActiveAndEnabled() && IsInteractable() && e.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e, Camera* cam) {
    RectTransform* clickRect = handleRect ? handleRect->parentRect() : nullptr;
    if (!clickRect && fillRect) clickRect = fillRect->parentRect();
    if (!clickRect) return;
    int a = axis();
    Rect r = clickRect->rect();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, e.position, cam, local)) return;
    // Moves the origin from the pivot to the rectangle's lower corner. On a centred track 200
    // wide, a local x of 50 becomes 150, and with no grab offset the fraction is 0.75, or 0.25
    // when reversed.
    local -= r.min();
    float along = (a == 0 ? local.x - offset_.x : local.y - offset_.y) / size;
    float v = Mathf::Clamp01(along);
    SetNormalizedValue(reverse() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    offset_ = {};
    Camera* cam = e.pressEventCamera();
    RectTransform* handle = handleRect.get();
    // Taking the handle leaves the value alone and remembers the grabbed point, which UpdateDrag
    // subtracts so the handle doesn't jump. A press elsewhere moves the value there at once, with
    // the offset cleared.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.pointerPressRaycast.screenPosition, cam)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.pointerPressRaycast.screenPosition, cam,
                                                                     local))
            offset_ = local;
    } else {
        UpdateDrag(e, cam);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    UpdateDrag(e, e.pressEventCamera());
}

// Lets the handle follow the pointer from the first movement instead of waiting for the drag
// threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine::ui
