#pragma once
// An on/off control: a click or submit flips isOn (unless its group keeps it on), shows or hides `graphic`
// (the check mark, faded over 0.1 s) and raises onValueChanged with the new state, also when code sets it.
//   { "type": "Toggle", "isOn": true, "graphic": "#31/Image", "group": "#20",
//     "onValueChanged": [ { "target": "#40/Settings", "method": "SetMusic", "dynamic": true } ] }
#include "engine/base/Enum.h"
#include "engine/ui/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_OBJECT(Toggle, Selectable)
public:
    enum class ToggleTransition { None, Fade };
    ENGINE_NESTED_ENUM(ToggleTransition, None, Fade)
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    PersistentEvent<bool> onValueChanged;
    template <class V>
    void Fields(V& v) {
        v("isOn", isOn_);
        v("toggleTransition", toggleTransition);
        v("graphic", graphic);
        v("group", group_);
        v("onValueChanged", onValueChanged);
    }

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);
    void SetToggleGroup(ToggleGroup* group, bool setMember);

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
