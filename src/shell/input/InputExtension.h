#pragma once
// Pointer input outside the user interface: pressed, held or released this frame unless the pointer is
// over a panel, a selected interface object or the interface of a running minigame. Minigames use it too.
#include <vector>

#include "engine/base/Math.h"

namespace nookery {

class InputExtension {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    // Over interface graphics the pointer-up goes to the first button under the pointer instead.
    static bool GetMouseButtonUp(int button);
    // The cheap tests, in order: box-delivery panel, modal panels, tutorial hand, selected interface
    // object, and a running minigame's interface colliders (layer "UI", within 20 units of its camera).
    static bool PointerOverUI();
    static bool PointerOvalModalPanel();
    // A graphic ray cast of the canvas "UICanvas" at the pointer.
    static bool PointerOverUIExpensiveRaycastCheck(bool callOnPointerUpOnResults = false);

    static constexpr int kUILayerMask = 32;
    static constexpr float kMinigameUIRayLength = 20.0f;
};

}  // namespace nookery
