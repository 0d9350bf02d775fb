#pragma once
// Makes its toggles exclusive: turning one on turns the others off. Without allowSwitchOff one of them is
// always on (the first, when none is).
//   { "type": "ToggleGroup", "allowSwitchOff": false }   with toggles naming it: "group": "#20"
#include <vector>

#include "engine/object/Behaviour.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Behaviour {
    ENGINE_OBJECT(ToggleGroup, Behaviour)
public:
    bool allowSwitchOff = false;
    template <class V>
    void Fields(V& v) {
        v("allowSwitchOff", allowSwitchOff);
    }

    // Turns the others off (with their callbacks when sendCallback).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With allowSwitchOff off: one toggle on, the first when none is.
    void EnsureValidState();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
