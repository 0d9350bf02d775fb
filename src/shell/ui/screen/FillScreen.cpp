/*
 * Cancels the safe-area inset by giving a rectangle the negated offsets of the UIDeviceScaling
 * rectangle. UpdateFill does the work, run from OnEnable and again through the orientation
 * listener that Start adds and OnDestroy removes.
 */
#include "src/shell/ui/screen/FillScreen.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/ui/screen/UIDeviceScaling.h"

namespace nookery {

ENGINE_REGISTER(FillScreen)

void FillScreen::OnEnable() { UpdateFill(); }

void FillScreen::Start() {
    if (!listener_) listener_ = OrientationChecker::OnOrientationChange().Add(this, &FillScreen::OnOrientationChanged);
}

void FillScreen::OnDestroy() { OrientationChecker::OnOrientationChange().Remove(listener_); }

void FillScreen::OnOrientationChanged(DeviceOrientation) { UpdateFill(); }

void FillScreen::UpdateFill() {
    if (!rect) rect = engine::ui::EnsureRectTransform(this);
    engine::ui::RectTransform* r = rect.get();
    UIDeviceScaling* scaling =
        UIDeviceScaling::Available() ? UIDeviceScaling::Instance() : engine::FindObjectOfType<UIDeviceScaling>();
    engine::ui::RectTransform* padded = scaling ? scaling->RectTransform() : nullptr;
    if (!r || !padded) return;
    r->SetAnchors({0, 0}, {1, 1});
    // A parent inset by offsetMin (40, 0) and offsetMax (-40, -20) gives offsetMin (-40, 0) and
    // offsetMax (40, 20) here when every side is filled.
    engine::Vector2 insetMin = padded->offsetMin(), insetMax = padded->offsetMax();
    if (fillLeft && fillRight && fillBottom && fillTop) {
        r->SetOffsetMax(-insetMax);
        r->SetOffsetMin(-insetMin);
        return;
    }
    // A side that is not filled keeps its own offset.
    engine::Vector2 ownMin = r->offsetMin(), ownMax = r->offsetMax();
    r->SetOffsetMin({fillLeft ? -insetMin.x : ownMin.x, fillBottom ? -insetMin.y : ownMin.y});
    r->SetOffsetMax({fillRight ? -insetMax.x : ownMax.x, fillTop ? -insetMax.y : ownMax.y});
}

}  // namespace nookery
