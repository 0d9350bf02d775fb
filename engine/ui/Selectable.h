#pragma once
// Base of the controls (Button, Toggle, Slider, Dropdown): an interactable flag (combined with the canvas
// groups above), a state (normal, highlighted under the pointer, pressed, selected, disabled) and the
// colour-tint transition that cross-fades `targetGraphic`'s tint to the state's colour times the colour
// multiplier over `fadeDuration` seconds of real time. Subclasses may override DoStateTransition to show
// states their own way (an animator, say) and call the base one where they want the tint.
//
//   { "type": "Button", "interactable": true, "targetGraphic": "#5/Image",
//     "colors": { "normalColor": "#FFFFFF", "pressedColor": "#C8C8C8", "fadeDuration": 0.1 } }
#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    template <class V>
    void Fields(V& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("selectedColor", selectedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
        v("fadeDuration", fadeDuration);
    }
    bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_OBJECT(Selectable, Behaviour)
public:
    enum class Transition { None, ColorTint };
    ENGINE_NESTED_ENUM(Transition, None, ColorTint)
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    ENGINE_NESTED_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled)

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // the graphic on this object when unset
    template <class V>
    void Fields(V& v) {
        v("interactable", interactable_);
        v("transition", transition);
        v("colors", colors);
        v("targetGraphic", targetGraphic);
    }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and the canvas groups above it.
    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // Makes it the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // Picks up canvas-group changes (by the user-interface service, each frame).
    void RefreshState();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shows a state; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Shows the current state if the control is active and interactable.
    void EvaluateAndTransitionToSelectionState();
    // After a change of the interactable flag or the groups: shows the state, deselecting when disabled.
    void OnSetProperty();
    void InstantClearState();

    bool isPointerInside() const { return isPointerInside_; }
    bool isPointerDown() const { return isPointerDown_; }
    bool hasSelection() const { return hasSelection_; }

private:
    bool interactable_ = true;
    bool groupsAllowInteraction_ = true;
    bool isPointerInside_ = false, isPointerDown_ = false, hasSelection_ = false;
};

}  // namespace engine::ui
