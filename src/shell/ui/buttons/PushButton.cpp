/*
 * Turns pointer, submit and scripted input into button clicks. A press sets `pressed`, and a real
 * click needs it still set; leaving the button or handing a drag to a scroll view clears it, which
 * cancels the click. An accepted click starts OnPressedRoutine, which holds `locked` until the
 * animation has taken up its trigger and the click actions have run. Across all buttons,
 * LockButtons admits just a white list, and both press and click check it.
 */
#include "src/shell/ui/buttons/PushButton.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "src/core/PermissionManager.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFLog.h"

namespace nookery {

ENGINE_REGISTER(PushButton)
ENGINE_METHOD(PushButton, Clicked)
ENGINE_METHOD(PushButton, SetStateColours)

using engine::ui::PointerEventData;

namespace {
const char* TF(bool b) { return b ? "True" : "False"; }

// Falls back to 10 pixels when there is no event system to ask.
int DragThreshold() {
    engine::ui::EventSystem* es = engine::ui::EventSystem::current();
    return es ? es->pixelDragThreshold : 10;
}
}  // namespace

// ---- The global lock ----

void PushButton::LockButtons(const std::vector<PushButton*>& whiteList, bool disableOthers, bool pulseEnabled) {
    // After an unlock there is no list; a lock then has nothing to switch off.
    if (unlockedButtons)
        for (auto& ref : *unlockedButtons)
            if (PushButton* b = ref.get())
                if (engine::Animator* a = b->Anim()) a->SetBool("Highlighted", false);
    unlockedButtons = std::vector<engine::Ref<PushButton>>(whiteList.begin(), whiteList.end());
    buttonsLocked_ = true;
    if (pulseEnabled)
        for (auto& ref : *unlockedButtons)
            if (PushButton* b = ref.get())
                if (engine::Animator* a = b->Anim()) a->SetBool("Highlighted", true);
    // List and flag must be in place before this call, because each listening button asks
    // IsButtonLocked about itself. With disableOthers false the others keep looking usable, yet
    // their presses and clicks are still refused.
    onLockStateUpdate.Invoke(disableOthers);
}

void PushButton::UnlockButtons() {
    if (unlockedButtons)
        for (auto& ref : *unlockedButtons)
            if (PushButton* b = ref.get())
                if (engine::Animator* a = b->Anim()) a->SetBool("Highlighted", false);
    unlockedButtons.reset();
    buttonsLocked_ = false;
    onLockStateUpdate.Invoke(false);
}

bool PushButton::IsButtonLocked(const PushButton* button) {
    if (!buttonsLocked_) return false;
    if (!unlockedButtons) return true;
    // An empty white list therefore locks every button.
    return std::none_of(unlockedButtons->begin(), unlockedButtons->end(),
                        [&](const engine::Ref<PushButton>& r) { return r.get() == button; });
}

void PushButton::OnLockStateChanged(bool disabled) {
    // Any notice that doesn't disable makes the button interactable, even if it had been switched
    // off for another reason before.
    SetInteractable(disabled ? !IsButtonLocked(this) : true);
    Selectable::DoStateTransition(Interactable() ? SelectionState::Normal : SelectionState::Disabled, false);
}

// ---- Life ----

void PushButton::Awake() {
    Selectable::Awake();
    if (!buttonAnimator) buttonAnimator = GetComponent<engine::Animator>();
    // The stored handle keeps a repeated Awake from adding a second listener, and OnDestroy needs
    // it to take the listener off again.
    if (!lockListener_) lockListener_ = onLockStateUpdate.Add(this, &PushButton::OnLockStateChanged);
}

void PushButton::OnEnable() {
    Selectable::OnEnable();
    if (engine::Application::isPlaying()) StartRoutine(ShowCurrentStateAtEndOfFrame());
    // A click with disableOnClick leaves the button locked; enabling it again is what makes it
    // usable.
    locked = false;
}

engine::Routine PushButton::ShowCurrentStateAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    // A step of zero seconds applies the animator's current state without advancing it.
    if (engine::Animator* a = buttonAnimator.get(); a && a->isActiveAndEnabled()) a->Update(0.0f);
}

void PushButton::OnDestroy() {
    onLockStateUpdate.Remove(lockListener_);
    lockListener_ = 0;
}

// ---- Helpers ----

engine::Animator* PushButton::Anim() const {
    // An animator without a controller counts as none, so callers need a single null check before
    // using parameters.
    engine::Animator* a = buttonAnimator.get();
    return a && a->HasController() ? a : nullptr;
}

void PushButton::DebugLog(const std::string& text) const {
    if (debugText) Quillforge::QFLog::Log(text);
}

engine::ui::Image* PushButton::AvailableImage() {
    if (!availableImage_) availableImage_ = GetComponentInChildren<engine::ui::Image>(true);
    return availableImage_.get();
}

void PushButton::SetInteractable(bool value) {
    if (!value && pressed)
        if (engine::Animator* a = Anim()) a->SetTrigger("ClickButton");
    Selectable::SetInteractable(value);
}

void PushButton::SetStateColours() {
    colors.normalColor = engine::Color::white();
    colors.highlightedColor = engine::Color::white();
    colors.pressedColor = engine::Color::white();
    colors.disabledColor = engine::Color{0.78f, 0.78f, 0.78f, 0.5f};
}

void PushButton::DoStateTransition(SelectionState state, bool) {
    // Touch screens show no tint; the press animations speak for the button. A remote or keyboard needs to
    // see which button has the focus.
    if (!engine::Application::isPlaying()) return;
    if (!PlatformDetection::IsTVInput && !PlatformDetection::IsKeyboardInput) return;
    if (engine::Animator* a = Anim()) a->SetBool("Highlighted", state == SelectionState::Highlighted);
}

// ---- Pointer ----

void PushButton::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The test on `pressed` makes a second finger on the same button count for nothing; the first
    // one's start position stays.
    if (!IsInteractable() || locked || pressed) {
        DebugLog("OnPointerDown disabled on " + gameObject()->name);
        return;
    }
    if (IsButtonLocked(this)) {
        DebugLog("Buttons Locked. " + gameObject()->name + " is not permitted to be pressed");
        return;
    }
    pressed = true;
    startPosition = e.position;
    if (engine::Animator* a = Anim()) {
        // Triggers left over from an earlier click are cleared, or they could carry the animator
        // straight out of the new press.
        a->ResetTrigger("ClickButton");
        a->ResetTrigger("Release");
        a->SetTrigger("Pressed");
    }
    DebugLog("OnPointerDown " + gameObject()->name);
}

void PushButton::ReleasePress() {
    if (!pressed) return;
    pressed = false;
    if (engine::Animator* a = Anim()) {
        a->ResetTrigger("Pressed");
        a->SetTrigger("Release");
    }
}

void PushButton::OnPointerExit(PointerEventData& e) {
    Selectable::OnPointerExit(e);
    if (!pressed) return;
    ReleasePress();
    DebugLog("OnPointerExit " + gameObject()->name);
}

void PushButton::OnPointerClick(PointerEventData& e) {
    if (e.button != engine::ui::InputButton::Left) return;
    OnPointerClick(&e, false);
}

void PushButton::OnSubmit(engine::ui::BaseEventData&) { OnPointerClick(nullptr, true); }

void PushButton::Clicked() { OnPointerClick(nullptr, true); }

// The event is unused: `fakeClick` alone tells a submit or scripted click, which needs no earlier
// press, from a real one. The locks apply to both.
void PushButton::OnPointerClick(PointerEventData*, bool fakeClick) {
    const std::string& name = gameObject()->name;
    if (!IsInteractable() || locked || (!pressed && !fakeClick)) {
        DebugLog("click failed " + name + " :" + TF(IsInteractable()) + " : " + TF(locked) + " : " + TF(pressed) +
                 ": " + TF(fakeClick));
        return;
    }
    if (IsButtonLocked(this)) {
        DebugLog("Buttons Locked. " + name + " is not permitted to be pressed");
        return;
    }
    if (engine::Animator* a = Anim(); a && !fakeClick) {
        if (a->CurrentStateName(0) == "Button Pressed") a->ResetTrigger("Pressed");
        a->SetTrigger("Release");
    }
    // Exactly one slash is required: "UI/Tap" passes "Tap" and then "UI" to the audio manager,
    // while "Tap" or "A/B/C" plays nothing.
    if (auto slash = clickSoundName.find('/');
        slash != std::string::npos && clickSoundName.find('/', slash + 1) == std::string::npos)
        Quillforge::QFAudioManager::Play(clickSoundName.substr(slash + 1), clickSoundName.substr(0, slash), false, 1.0f,
                                         0.1f);
    // An inactive object starts no routine, so its onClickActions don't run, though
    // onPushButtonClicked below still fires.
    if (gameObject()->activeInHierarchy()) StartRoutine(OnPressedRoutine());
    pressed = false;
    // Called without waiting for the animation, unlike onClickActions, which the routine invokes
    // after its wait.
    onPushButtonClicked.Invoke(this);
    DebugLog("OnPointerClick " + name);
}

engine::Routine PushButton::OnPressedRoutine() {
    locked = true;
    if (waitForAnimation)
        while (engine::Animator* a = Anim()) {
            // A trigger reads true until a transition consumes it, so the loop ends once the
            // animator has reacted. The animator is fetched anew each frame, and losing or
            // disabling it also ends the wait.
            if (!a->isActiveAndEnabled() || (!a->GetBool("ClickButton") && !a->GetBool("Release"))) break;
            co_await engine::NextFrame{};
        }
    onClickActions.Invoke();
    if (!disableOnClick) locked = false;
}

// ---- Drags go to the scroll view above ----

void PushButton::OnBeginDrag(PointerEventData& e) {
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    // Small movements keep the press alive: with a threshold of 10, an offset of (6, 7) is about
    // 9.2 long and stays a press, while (6, 8) is exactly 10 and goes on to the parent.
    if (pressed && (e.position - startPosition).magnitude() < float(DragThreshold())) return;
    engine::GameObject* taker =
        engine::ui::ExecuteEvents::ExecuteHierarchy<engine::ui::IBeginDragHandler>(parent->gameObject(), e);
    // Once something above takes the drag, the press is released so that scrolling doesn't end in
    // a click. With deselectOnDrag it is released even if nothing took it.
    if ((pressed && taker) || deselectOnDrag) {
        DebugLog("OnBeginDrag passed up, released " + gameObject()->name);
        ReleasePress();
    }
}

void PushButton::OnDrag(PointerEventData& e) {
    if (engine::Transform* parent = transform()->parent())
        engine::ui::ExecuteEvents::ExecuteHierarchy<engine::ui::IDragHandler>(parent->gameObject(), e);
}

void PushButton::OnEndDrag(PointerEventData& e) {
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    DebugLog("OnEndDrag passed up " + gameObject()->name);
    engine::ui::ExecuteEvents::ExecuteHierarchy<engine::ui::IEndDragHandler>(parent->gameObject(), e);
}

}  // namespace nookery
