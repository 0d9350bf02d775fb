/*
 * Start-up hooks PressKey to the first step's trigger; a press then starts a timed routine that
 * lights the key, plays the particles and lets the key up again. keyIsBusy spans that time and
 * turns further presses away. It is cleared by the routine's end or, if the object is disabled
 * first, by OnDisable.
 */
#include "src/props/FloorPianoKey.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(FloorPianoKey)

void FloorPianoKey::Start() {
    ClickEvent::Start();
    if (!highlightedKeyRenderer) engine::Log::Error(this, "highlightedKeyRenderer is not set; the key never lights");
    // The key starts unlit, whatever the renderer's state in the scene.
    ShowKeyPressed(false);
}

// The press routine stops with the object (a minigame hides the room): let the key up, or it stays busy.
void FloorPianoKey::OnDisable() {
    ClickEvent::OnDisable();
    if (!keyIsBusy) return;
    keyIsBusy = false;
    ShowKeyPressed(false);
}

void FloorPianoKey::AddExtraFunctionsToTriggers() {
    ClickEvent::AddExtraFunctionsToTriggers();
    if (triggerEventInstances.empty()) {
        engine::Log::Error(this, "triggerEvents is empty; the key plays nothing");
        return;
    }
    if (auto& step = triggerEventInstances.front()) step->onTrigger.Add(this, &FloorPianoKey::PressKey);
}

void FloorPianoKey::PressKey(InteractiveObject*) {
    if (keyIsBusy) return;
    StartRoutine(PressKeyForTime(keyPressTime));
    // The base version is named on purpose: this class overrides TriggerSound with an empty body,
    // so a plain call would play nothing.
    ClickEvent::TriggerSound();
}

engine::Routine FloorPianoKey::PressKeyForTime(float time) {
    keyIsBusy = true;
    ShowKeyPressed(true);
    PlayKeyParticles();
    co_await engine::Seconds(time);
    keyIsBusy = false;
    ShowKeyPressed(false);
}

void FloorPianoKey::ShowKeyPressed(bool pressed) {
    if (highlightedKeyRenderer) highlightedKeyRenderer->SetEnabled(pressed);
}

void FloorPianoKey::PlayKeyParticles() {
    if (keyPressParticles) keyPressParticles->Play();
}

}  // namespace nookery
