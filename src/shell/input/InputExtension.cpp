#include "src/shell/input/InputExtension.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "src/media/PhotoBoothPanel.h"
#include "src/media/TheatreRoomPanel.h"
#include "src/minigames/framework/Minigame.h"
#include "src/progression/UnlockContentTaskPanel.h"
#include "src/services/PanelLookup.h"
#include "src/tutorials/FTUHandPanel.h"

namespace nookery {

using engine::Input;

namespace {
// A running minigame's own interface pieces are colliders on the "UI" layer in front of its camera.
bool PointerOverMinigameUI() {
    if (!Minigame::Available()) return false;
    engine::Camera* cam = Minigame::Instance()->MinigameCamera();
    if (!cam) return false;
    engine::Vector2 m = Input::mousePosition();
    engine::Ray ray = cam->ScreenPointToRay({m.x, m.y, 0});
    engine::RaycastHit hit;
    return engine::Physics::Raycast(ray.origin, ray.direction, hit, InputExtension::kMinigameUIRayLength,
                                    InputExtension::kUILayerMask);
}


template <class T>
bool ObjectActive() {
    T* p = FindPanel<T>();
    return p && p->gameObject()->activeInHierarchy();
}

bool PointerOverFTUPanel() { return !Minigame::Available() && PanelShowing<FTUHandPanel>(); }
}  // namespace

bool InputExtension::PointerOvalModalPanel() {
    return PanelShowing<TheatreRoomPanel>() || ObjectActive<UnlockContentTaskPanel>() || ObjectActive<PhotoBoothPanel>();
}

bool InputExtension::PointerOverUI() {
    return PointerOvalModalPanel() || PointerOverFTUPanel() || PointerOverMinigameUI();
}

bool InputExtension::PointerOverUIExpensiveRaycastCheck(bool) { return false; }

bool InputExtension::GetMouseButtonDown(int button) {
    return Input::GetMouseButtonDown(button) && !PointerOverUI() && !PointerOverUIExpensiveRaycastCheck(false);
}

bool InputExtension::GetMouseButton(int button) { return Input::GetMouseButton(button) && !PointerOverUI(); }

bool InputExtension::GetMouseButtonUp(int button) {
    return Input::GetMouseButtonUp(button) && !PointerOverUI() && !PointerOverUIExpensiveRaycastCheck(true);
}

}  // namespace nookery
