/*
 * Maps a button name to a fixed list of keys and tests those keys in turn until one passes; the
 * three queries differ only in the key test they hand to Any.
 */
#include "engine/ui/InputButtons.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Input.h"

namespace engine::ui {
namespace {

// The lists are function statics, so the returned pointer outlives the call; null marks an unknown
// name, which Any turns into false.
const std::vector<KeyCode>* KeysOf(const std::string& name) {
    static const std::vector<KeyCode> cancel{KeyCode::Escape};
    static const std::vector<KeyCode> submit{KeyCode::Return, KeyCode::Space};
    if (name == "Cancel") return &cancel;
    if (name == "Submit") return &submit;
    Log::Once(LogLevel::Error, "ui:button:" + name, "Input button \"" + name + "\" is not defined (Cancel, Submit)");
    return nullptr;
}

template <class F>
bool Any(const std::string& name, F test) {
    const auto* keys = KeysOf(name);
    if (!keys) return false;
    for (KeyCode k : *keys)
        if (test(k)) return true;
    return false;
}

}  // namespace

bool InputButtons::GetButtonDown(const std::string& name) { return Any(name, Input::GetKeyDown); }
bool InputButtons::GetButton(const std::string& name) { return Any(name, Input::GetKey); }
bool InputButtons::GetButtonUp(const std::string& name) { return Any(name, Input::GetKeyUp); }

}  // namespace engine::ui
