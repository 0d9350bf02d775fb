/*
 * Keeps the list of enabled toggles that share the group and switches the others off when one
 * comes on. Toggle::Set calls NotifyToggleOn after storing its own state, and the group answers
 * through the other toggles' setters, which lead back into Set. Toggles join and leave the list
 * themselves, and its order decides which one counts as first.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

ENGINE_REGISTER(ToggleGroup)

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (t && std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
        Log::Error(this, "a toggle that is not in the group was turned on");
        return;
    }
    // A copy, since the callbacks run below may enable, disable or regroup toggles and so change
    // toggles_.
    auto list = toggles_;
    for (Toggle* t : list) {
        if (t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Without this, Toggle::Set would switch the last toggle back on.
    allowSwitchOff = true;
    auto list = toggles_;
    for (Toggle* t : list) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        NotifyToggleOn(toggles_.front());
    }
    // If several are on, the first in list order stays and the rest go off with their callbacks.
    auto on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* first = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != first) t->SetIsOn(false);
    }
}

}  // namespace engine::ui
