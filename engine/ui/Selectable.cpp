/*
 * Tracks whether a control is pressed, hovered, selected or disabled and tints its graphic to
 * match. The event handlers each set or clear a flag, then EvaluateAndTransitionToSelectionState
 * derives one state from all the flags and passes it to DoStateTransition. Changes to
 * interactability go through OnSetProperty instead, which can also show the disabled state. The
 * control is registered with the UIService while enabled, and disabling it clears the flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIService.h"

namespace engine::ui {

ENGINE_REGISTER(Selectable)

void Selectable::Awake() {
    EnsureRectTransform(this);
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UIService::Get().AddSelectable(this);
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    // The group permission and the selection are read afresh because either may have changed while
    // the control was disabled; both must be known before the state is shown below.
    groupsAllowInteraction_ = CanvasGroup::EffectOn(gameObject()).interactable;
    EventSystem* es = EventSystem::current();
    hasSelection_ = es && es->currentSelectedGameObject() == gameObject();
    isPointerDown_ = false;
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    if (UIService* s = UIService::TryGet()) s->RemoveSelectable(this);
    // Resets the tint itself, since DoStateTransition does nothing once the object is inactive in
    // the hierarchy.
    InstantClearState();
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    OnSetProperty();
}

// Uses the stored group result, so a change in a canvas group counts only after RefreshState or
// OnEnable has read it.
bool Selectable::IsInteractable() const { return interactable_ && groupsAllowInteraction_; }

// The order of the tests is the priority. A selected control under the pointer shows Selected, not
// Highlighted, and a pressed one stays Pressed when the pointer leaves it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnSetProperty() {
    if (!IsInteractable())
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    // Called directly because EvaluateAndTransitionToSelectionState returns early for a control
    // that isn't interactable, and Disabled would never show.
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::RefreshState() {
    if (!isActiveAndEnabled()) return;
    bool allow = CanvasGroup::EffectOn(gameObject()).interactable;
    // Without this test the fade would be started again at each call.
    if (allow == groupsAllowInteraction_) return;
    groupsAllowInteraction_ = allow;
    OnSetProperty();
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Doesn't start a second selection change while the event system is in the middle of one.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::InstantClearState() {
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    if (transition == Transition::ColorTint)
        if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(Color::white(), 0, true, true);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject()->activeInHierarchy()) return;
    if (transition != Transition::ColorTint) return;
    Color c;
    switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    if (Graphic* g = targetGraphic.get())
        g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (IsInteractable())
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), &e);
    // Set even when the control isn't interactable: if it becomes so while the button is held,
    // OnSetProperty shows Pressed.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // A press normally selects the control as well, so on release it goes to Selected even with
    // the pointer still over it.
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

}  // namespace engine::ui
