#include "src/shell/input/InputExtension.h"

#include "engine/input/Input.h"

namespace nookery {

using engine::Input;

bool InputExtension::PointerOvalModalPanel() { return false; }

bool InputExtension::PointerOverUI() { return PointerOvalModalPanel(); }

bool InputExtension::PointerOverUIExpensiveRaycastCheck(bool) { return false; }

bool InputExtension::GetMouseButtonDown(int button) {
    return Input::GetMouseButtonDown(button) && !PointerOverUI() && !PointerOverUIExpensiveRaycastCheck(false);
}

bool InputExtension::GetMouseButton(int button) { return Input::GetMouseButton(button) && !PointerOverUI(); }

bool InputExtension::GetMouseButtonUp(int button) {
    return Input::GetMouseButtonUp(button) && !PointerOverUI() && !PointerOverUIExpensiveRaycastCheck(true);
}

}  // namespace nookery
