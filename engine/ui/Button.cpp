/*
 * Turns left clicks and submits into onClick; a submit also shows the pressed look for one fade,
 * as no pointer is there to release.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::ui {

ENGINE_REGISTER(Button)

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Checked again because an onClick listener may have disabled the button.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartRoutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
    co_await RealSeconds{colors.fadeDuration};
    DoStateTransition(currentSelectionState(), false);
}

}  // namespace engine::ui
