#pragma once
// Pointer input outside the user interface: pressed, held or released this frame unless the pointer is
// over a panel, a selected interface object or the interface of a running minigame. Minigames use it too.
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/EventData.h"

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
    static bool PointerOverBoxDelivery();
    static bool PointerOvalModalPanel();
    // A graphic ray cast of the canvas "UICanvas" at the pointer into mouseOverObjects; with the flag, the
    // first push button hit also gets the pointer-up.
    static bool PointerOverUIExpensiveRaycastCheck(bool callOnPointerUpOnResults = false);
    // Only while no interface object is selected: the first result carrying a PushButton gets the pointer-up.
    static void CallOnPointerUpOnResults(const std::vector<engine::ui::RaycastResult>& results);
    // The results of the last graphic ray cast (reused each time).
    static std::vector<engine::ui::RaycastResult>& mouseOverObjects();

    static constexpr int kUILayerMask = 32;
    static constexpr float kMinigameUIRayLength = 20.0f;
};

}  // namespace nookery
