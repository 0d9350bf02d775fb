#include "src/shell/input/InputExtension.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "src/core/PlayMode.h"
#include "src/services/PanelLookup.h"
#include "src/shell/ui/buttons/PushButton.h"

namespace nookery {

using engine::Input;

namespace {
// Panels of several parts are looked up by class name, so a panel counts as soon as its class exists.
engine::Component* PanelNamed(const char* typeName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName);
    if (!type) return nullptr;
    if (PanelManager::Available()) return PanelManager::Instance()->GetPanel(*type);
    engine::Component* found = nullptr;
    engine::World::Get().ForEachGameObject(true, [&](engine::GameObject* g) {
        found = g->GetComponent(*type);
        return found == nullptr;
    });
    return found;
}

bool ShowingNamed(const char* typeName) {
    auto* b = dynamic_cast<engine::Behaviour*>(PanelNamed(typeName));
    return b && b->isActiveAndEnabled();
}

bool ObjectActiveNamed(const char* typeName) {
    engine::Component* c = PanelNamed(typeName);
    return c && c->gameObject()->activeInHierarchy();
}

bool PointerOverFTUPanel() { return !PlayMode::InMinigame() && PlayMode::TutorialRunning(); }

bool SelectedObjectOnUILayer() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    return selected && selected->layer == engine::LayerMask::NameToLayer("UI");
}

// A running minigame's own interface pieces are colliders on the "UI" layer in front of its camera.
bool PointerOverMinigameUI() {
    if (!PlayMode::InMinigame()) return false;
    engine::Camera* cam = PlayMode::MinigameCamera();
    if (!cam) return false;
    engine::Vector2 m = Input::mousePosition();
    engine::Ray ray = cam->ScreenPointToRay({m.x, m.y, 0});
    engine::RaycastHit hit;
    return engine::Physics::Raycast(ray.origin, ray.direction, hit, InputExtension::kMinigameUIRayLength,
                                    InputExtension::kUILayerMask);
}

struct RaycastState {
    engine::Ref<engine::ui::GraphicRaycaster> raycaster;
    engine::ui::PointerEventData lastEvent;
};
RaycastState& State() {
    static RaycastState s;
    return s;
}
}  // namespace

std::vector<engine::ui::RaycastResult>& InputExtension::mouseOverObjects() {
    static std::vector<engine::ui::RaycastResult> results;
    return results;
}

bool InputExtension::PointerOverBoxDelivery() { return ShowingNamed("BoxDeliveryPanel"); }

bool InputExtension::PointerOvalModalPanel() {
    bool modal = ShowingNamed("SettingsPanel") || ShowingNamed("TheatreRoomPanel") || ShowingNamed("ParentGatePanel") ||
                 ShowingNamed("PhotoAlbumPanel") || ObjectActiveNamed("UnlockContentTaskPanel") ||
                 ObjectActiveNamed("PrivacyPolicyAgreePanel") || ObjectActiveNamed("PhotoBoothPanel");
#ifndef NDEBUG
    modal = modal || ObjectActiveNamed("DebugPanel");
#endif
    return modal;
}

bool InputExtension::PointerOverUI() {
    return PointerOverBoxDelivery() || PointerOvalModalPanel() || PointerOverFTUPanel() || SelectedObjectOnUILayer() ||
           PointerOverMinigameUI();
}

bool InputExtension::PointerOverUIExpensiveRaycastCheck(bool callOnPointerUpOnResults) {
    RaycastState& s = State();
    if (!s.raycaster) {
        engine::GameObject* canvas = engine::GameObject::Find("UICanvas");
        s.raycaster = canvas ? canvas->GetComponent<engine::ui::GraphicRaycaster>() : nullptr;
        if (!s.raycaster) {
            engine::Log::Once(engine::LogLevel::Error, "InputExtension.raycaster",
                              "couldn't find m_raycaster. No GraphicRaycaster on an object named \"UICanvas\"; "
                              "the pointer counts as not over the interface");
            return false;
        }
    }
    s.lastEvent = engine::ui::PointerEventData(engine::ui::EventSystem::current());
    s.lastEvent.position = Input::mousePosition();
    auto& results = mouseOverObjects();
    results.clear();
    s.raycaster->Raycast(s.lastEvent, results);
    if (callOnPointerUpOnResults) CallOnPointerUpOnResults(results);
    return !results.empty();
}

void InputExtension::CallOnPointerUpOnResults(const std::vector<engine::ui::RaycastResult>& results) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (events && events->currentSelectedGameObject()) return;
    for (auto& r : results) {
        engine::GameObject* g = r.gameObject.get();
        if (!g || !g->GetComponent<PushButton>()) continue;
        engine::ui::ExecuteEvents::Execute<engine::ui::IPointerUpHandler>(g, State().lastEvent);
        return;
    }
}

bool InputExtension::GetMouseButtonDown(int button) {
    return Input::GetMouseButtonDown(button) && !PointerOverUI() && !PointerOverUIExpensiveRaycastCheck(false);
}

bool InputExtension::GetMouseButton(int button) { return Input::GetMouseButton(button) && !PointerOverUI(); }

bool InputExtension::GetMouseButtonUp(int button) {
    return Input::GetMouseButtonUp(button) && !PointerOverUI() && !PointerOverUIExpensiveRaycastCheck(true);
}

}  // namespace nookery
