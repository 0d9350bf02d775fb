/*
 * Fades the bedroom windows between day and night through the "_Transition" value of their
 * material. OnEnable and OnDisable keep the clocks' window lists in step, SetToOther picks a
 * direction and starts the timer, and Update writes the value and reads it back. The material is
 * the shared state: a clock that was not tapped learns from it that a change is running and which
 * end the windows have reached.
 */
#include "src/props/ClockEvent.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(ClockEvent)

namespace {
constexpr const char* kTransition = "_Transition";
// Below kLow the windows count as day and above kHigh as night; anything from one to the other is
// a change under way.
constexpr float kLow = 0.01f;
constexpr float kHigh = 0.99f;
}  // namespace

engine::Material* ClockEvent::FirstWindowMaterial() const {
    for (const auto& w : windowBackgroundRenderers)
        if (w) return w->sharedMaterial();
    return nullptr;
}

bool ClockEvent::AnotherClockExists() const {
    for (ClockEvent* c : engine::FindObjectsOfType<ClockEvent>(true))
        if (c != this && c->gameObject()->scene() == gameObject()->scene()) return true;
    return false;
}

void ClockEvent::OnEnable() {
    // Empty references go first, so the check below counts real windows only.
    std::erase_if(windowBackgroundRenderers, [](const auto& w) { return !w; });
    if (windowBackgroundRenderers.empty())
        engine::Log::Error(this, "windowBackgroundRenderers is empty: this clock turns no window");
    // Only the first clock of the room starts the day: a copy cloned at night keeps the night, and so does
    // the room coming back from a minigame.
    if (!AnotherClockExists())
        if (engine::Material* m = FirstWindowMaterial()) m->SetFloat(kTransition, 0);
    canClick = true;
    UpdateAllClockRenderers(false);
}

void ClockEvent::OnDisable() { UpdateAllClockRenderers(true); }

void ClockEvent::UpdateAllClockRenderers(bool disable) {
    // A clock without a window of its own takes no part in the exchange: it neither announces
    // itself nor learns the other windows here.
    if (!myWindowBackgroundRenderer) return;
    engine::SpriteRenderer* mine = myWindowBackgroundRenderer.get();
    for (ClockEvent* other : engine::FindObjectsOfType<ClockEvent>()) {
        if (disable)
            other->RemoveWindowBackground(mine);
        else
            other->AddWindowBackground(mine);
        if (other->myWindowBackgroundRenderer) {
            AddWindowBackground(other->myWindowBackgroundRenderer.get());
            engine::Material* theirs = other->myWindowBackgroundRenderer->sharedMaterial();
            // Takes over the other clock's material when the two differ, so that one write turns
            // both windows.
            if (other != this && theirs != mine->sharedMaterial()) mine->SetSharedMaterial(theirs);
        }
    }
}

void ClockEvent::AddWindowBackground(engine::SpriteRenderer* window) {
    if (!window) return;
    // Each window is kept once, as the exchange offers the same ones again whenever a clock is
    // enabled.
    for (const auto& w : windowBackgroundRenderers)
        if (w.get() == window) return;
    windowBackgroundRenderers.emplace_back(window);
}

void ClockEvent::RemoveWindowBackground(engine::SpriteRenderer* window) {
    std::erase_if(windowBackgroundRenderers, [&](const auto& w) { return !w || w.get() == window; });
}

void ClockEvent::AddExtraFunctionsToTriggers() {
    ClickEvent::AddExtraFunctionsToTriggers();
    if (triggerEventInstances.empty() || !triggerEventInstances.front()) return;
    triggerEventInstances.front()->onTrigger.Add(this, &ClockEvent::SetToOther);
    // Taps stay blocked until Update has read the material and found it at one of its ends, so
    // movingFrom is up to date when SetToOther relies on it.
    canClick = false;
}

void ClockEvent::SetToOther(InteractiveObject*) {
    if (!canClick) return;
    // movingFrom is the value Update last read from the material, so this also refuses a tap while
    // another clock's change is running.
    if (movingFrom > kLow && movingFrom < kHigh) return;
    if (movingFrom > kHigh) {
        t = 0;
        lerping = true;
        movingFrom = 1;
        movingTo = 0;
        Quillforge::QFAudioManager::Play(kToDay, kBank);
    } else if (movingFrom < kLow) {
        t = 0;
        lerping = true;
        movingFrom = 0;
        movingTo = 1;
        Quillforge::QFAudioManager::Play(kToNight, kBank);
    }
    canClick = false;
}

void ClockEvent::Update() {
    if (lerping) {
        t += engine::Time::deltaTime();
        if (!windowBackgroundRenderers.empty()) {
            // Starts from 0.01 or 0.99 instead of the exact end, or the check below would stop the
            // fade on its first frame. From day, 0.015 s after the tap, v is 0.01 + 0.005 * 0.99,
            // about 0.015; counted from 0 it would be 0.005, which is below kLow and reads as
            // finished.
            float c = std::clamp(movingFrom, kLow, kHigh);
            float v = c + std::clamp(t / kChangeTime, 0.0f, 1.0f) * (movingTo - c);
            for (const auto& w : windowBackgroundRenderers)
                if (w && w->sharedMaterial()) w->sharedMaterial()->SetFloat(kTransition, v);
        }
    }
    // Runs on idle clocks too, so they follow a change they did not start. A value past either
    // bound ends the fade and lets taps through again.
    if (engine::Material* m = FirstWindowMaterial()) {
        movingFrom = m->GetFloat(kTransition, 0);
        if (movingFrom < kLow || movingFrom > kHigh) {
            canClick = true;
            lerping = false;
        }
    }
}

}  // namespace nookery
