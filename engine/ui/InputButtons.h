#pragma once
// Named buttons over the keys, as the event system and the game poll them:
//   "Cancel"  the back key (Escape, and a device's back button);
//   "Submit"  Return or Space.
// An unknown name is logged once and reads as never pressed.
#include <string>

namespace engine::ui {

class InputButtons {
public:
    static bool GetButtonDown(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonUp(const std::string& name);
};

}  // namespace engine::ui
