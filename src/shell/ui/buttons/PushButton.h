#pragma once
// The button of every screen. It animates its press and release through an animator ("Pressed", "Release",
// "ClickButton" triggers, "Highlighted" bool, the state "Button Pressed"), plays a click sound named
// "<bank>/<clip>", runs its click actions from a routine that can wait for the release animation and locks
// the button meanwhile, passes drags on to the scroll view (or other drag handler) above it, and takes part
// in the global button lock with which a tutorial allows only chosen buttons.
//
// In a scene or prefab file (the object also carries a graphic to be hit, e.g. an Image or a Touchable):
//   { "id": 40, "name": "CloseButton", "parent": 20, "components": [
//       { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [180, 180] },
//       { "type": "Image", "sprite": "UI_ButtonClose" },
//       { "type": "Animator", "controller": "Animators/PushButton" },
//       { "type": "PushButton", "clickSoundName": "UI_SFX/ButtonClick", "waitForAnimation": true,
//         "onClickActions": [ { "target": "#20/SettingsPanel", "method": "Hide" } ] } ] }
// Code clicks a button with Clicked(); code adds actions with onClickActions.AddListener(...).
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace nookery {

class PushButton : public engine::ui::Selectable,
                   public engine::ui::IPointerClickHandler,
                   public engine::ui::ISubmitHandler,
                   public engine::ui::IBeginDragHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IEndDragHandler {
    ENGINE_OBJECT(PushButton, engine::ui::Selectable)
public:
    bool debugText = false;        // log each pointer event of this button
    bool disableOnClick = false;   // one-shot: stays locked after its first click until enabled again
    bool deselectOnDrag = false;   // a drag releases the press even when nothing above takes it
    engine::Ref<engine::Animator> buttonAnimator;  // the animator on the button's object when unset
    bool waitForAnimation = false; // run the actions once the release animation has started
    std::string clickSoundName;    // "<bank>/<clip>"; any other form plays nothing
    engine::ui::PersistentEvent<> onClickActions;
    template <class V>
    void Fields(V& v) {
        v("debugText", debugText);
        v("disableOnClick", disableOnClick);
        v("deselectOnDrag", deselectOnDrag);
        v("buttonAnimator", buttonAnimator);
        v("waitForAnimation", waitForAnimation);
        v("clickSoundName", clickSoundName);
        v("onClickActions", onClickActions);
    }

    bool pressed = false;             // a press on this button is in progress
    bool locked = false;              // the click routine runs (or a one-shot button has run)
    engine::Vector2 startPosition;    // where the press began (screen pixels)

    // ---- Shared by all buttons: the global lock ----
    static inline engine::Event<bool> onLockStateUpdate;           // raised with disableOthers (or false)
    static inline std::optional<std::vector<engine::Ref<PushButton>>> unlockedButtons =
        std::vector<engine::Ref<PushButton>>{};                    // allowed during a lock; none after an unlock
    static inline engine::Event<PushButton*> onPushButtonClicked;
    static bool ButtonsLocked() { return buttonsLocked_; }
    static void SetButtonsLocked(bool locked) { buttonsLocked_ = locked; }
    // Only the buttons of `whiteList` may be pressed; with disableOthers the others also turn non-interactable;
    // with pulseEnabled the allowed ones pulse ("Highlighted").
    static void LockButtons(const std::vector<PushButton*>& whiteList, bool disableOthers = true,
                            bool pulseEnabled = true);
    static void UnlockButtons();
    static bool IsButtonLocked(const PushButton* button);

    // ---- The button ----
    bool Interactable() const { return interactable(); }
    // Turning it off while pressed also fires "ClickButton".
    void SetInteractable(bool value);
    // Clicks from code: no press needed, no press or release animation.
    void Clicked();
    // The editor's "Reset State Colours".
    void SetStateColours();
    // The first image on the button or its children.
    engine::ui::Image* AvailableImage();

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnSubmit(engine::ui::BaseEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData* e, bool fakeClick);

    // Virtual operations added by the button, in slot order.
    virtual engine::Routine OnPressedRoutine();
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    // Ends the press as the pointer leaving does (the click will not fire).
    void ReleasePress();
    engine::Animator* Anim() const;  // with a controller, or null
    void DebugLog(const std::string& text) const;

private:
    void OnLockStateChanged(bool disabled);
    engine::Routine ShowCurrentStateAtEndOfFrame();
    static inline bool buttonsLocked_ = false;
    engine::Ref<engine::ui::Image> availableImage_;
    int lockListener_ = 0;
};

}  // namespace nookery
