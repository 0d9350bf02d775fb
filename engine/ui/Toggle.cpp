/*
 * Holds an on/off state; clicks, submits and the setters change it through Set, which consults the
 * group, fades the graphic and then raises the event. The toggle is in its group's list only while
 * enabled. Disabling leaves group_ as it was, so OnEnable can join the same group again.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

ENGINE_REGISTER(Toggle)

void Toggle::Start() { PlayEffect(true); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group_.get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    SetToggleGroup(group, true);
    PlayEffect(true);
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMember) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    // Left alone when enabling or disabling, which only join or leave the group's list.
    if (setMember) group_ = newGroup;
    if (newGroup && isActiveAndEnabled()) newGroup->RegisterToggle(this);
    if (newGroup && isOn_ && isActiveAndEnabled()) newGroup->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    bool old = isOn_;
    // Stored before the group is asked: AnyTogglesOn must see the new value, and when the group
    // turns the others off they must find this one on, or they would switch themselves back on.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // A group that keeps its last toggle on leaves the value as it was: nothing to report.
    if (sendCallback && isOn_ != old) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic.get();
    if (!g) return;
    g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

}  // namespace engine::ui
