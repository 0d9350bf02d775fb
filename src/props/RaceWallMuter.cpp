/*
 * Keeps the mute toggles of the room copies in step and reports the result. A press flips the
 * toggle's own state, then raises two static events: one carries the new value to the other
 * enabled toggles, the other to outside listeners. Hovering blocks long taps until the pointer
 * leaves or the toggle is disabled.
 */
#include "src/props/RaceWallMuter.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/props/RaceWallPress.h"
#include "src/shell/input/InputHandler.h"

namespace nookery {
ENGINE_REGISTER(RaceWallMuter)

engine::Event<bool>& RaceWallMuter::OnMuteChange() {
    static engine::Event<bool> event;
    return event;
}

engine::Event<bool, RaceWallMuter*>& RaceWallMuter::OnMuteChangeInternal() {
    static engine::Event<bool, RaceWallMuter*> event;
    return event;
}

void RaceWallMuter::OnEnable() {
    ShowOffIcon();
    // The token is kept because OnDisable needs it to remove this lambda.
    token_ = OnMuteChangeInternal().AddOwned(this, [this](bool isMuted, RaceWallMuter* caller) {
        MuteChangedInternal(isMuted, caller);
    });
}

void RaceWallMuter::OnDisable() {
    OnMuteChangeInternal().Remove(token_);
    if (!mouseEnteredObject) return;
    mouseEnteredObject = false;
    if (auto* input = InputHandler::IfAvailable()) input->SetPreventLongTapEvent(false);
}

void RaceWallMuter::ShowOffIcon() {
    if (offIcon) offIcon->SetActive(muted);
}

void RaceWallMuter::MuteChangedInternal(bool isMuted, RaceWallMuter* caller) {
    // The pressed toggle has already flipped itself and updated its icon before raising the event.
    if (caller == this) return;
    muted = isMuted;
    ShowOffIcon();
}

void RaceWallMuter::OnPointerDown(engine::ui::PointerEventData&) {
    if (!RaceWallPressTaken(gameObject())) return;
    muted = !muted;
    ShowOffIcon();
    // The toggles are told first, so their state is updated before outside listeners hear the
    // value.
    OnMuteChangeInternal().Invoke(muted, this);
    OnMuteChange().Invoke(muted);
}

void RaceWallMuter::OnPointerEnter(engine::ui::PointerEventData&) {
    mouseEnteredObject = true;
    if (auto* input = InputHandler::IfAvailable()) input->SetPreventLongTapEvent(true);
}

void RaceWallMuter::OnPointerExit(engine::ui::PointerEventData&) {
    mouseEnteredObject = false;
    if (auto* input = InputHandler::IfAvailable()) input->SetPreventLongTapEvent(false);
}

}  // namespace nookery
