/*
 * Filters mouse buttons so that input meant for the interface does not reach the room or minigame
 * behind it. Cheap tests of panels, tutorial, selection and minigame colliders come first; a press
 * or release that passes them is also checked by a ray cast against the canvas graphics. That ray
 * cast fills a shared result list and a shared pointer event, which the forwarding of a release to
 * a button then uses.
 */
#include "src/shell/input/InputExtension.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/physics/Physics.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "src/core/PlayMode.h"
#include "src/media/PhotoBoothPanel.h"
#include "src/media/TheatreRoomPanel.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/framework/PhotoAlbumPanel.h"
#include "src/progression/UnlockContentTaskPanel.h"
#include "src/services/PanelLookup.h"
#include "src/shell/ui/buttons/PushButton.h"
#include "src/shell/ui/panels/DebugPanel.h"
#include "src/shell/ui/panels/ParentGatePanel.h"
#include "src/shell/ui/panels/PrivacyPolicyAgreePanel.h"
#include "src/shell/ui/panels/SettingsPanel.h"

namespace nookery {

using engine::Input;

namespace {
template <class T>
bool ObjectActive() {
    // A panel that was not found counts as inactive, as does one whose parent is switched off.
    T* p = FindPanel<T>();
    return p && p->gameObject()->activeInHierarchy();
}

// The tutorial blocks the whole screen, wherever the pointer is, but not during a minigame.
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
    // Mask 32 is 1 << 5, so only layer 5 can be hit; the "UI" layer must keep that number.
    return engine::Physics::Raycast(ray.origin, ray.direction, hit, InputExtension::kMinigameUIRayLength,
                                    InputExtension::kUILayerMask);
}

// Kept between calls: the raycaster saves a search by name, and CallOnPointerUpOnResults passes
// lastEvent on to the button.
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
    // One list for all callers, overwritten by the next ray cast; copy it to keep the results.
    static std::vector<engine::ui::RaycastResult> results;
    return results;
}

bool InputExtension::PointerOverBoxDelivery() { return PanelShowing<BoxDeliveryPanel>(); }

bool InputExtension::PointerOvalModalPanel() {
    bool modal = PanelShowing<SettingsPanel>() || PanelShowing<TheatreRoomPanel>() || PanelShowing<ParentGatePanel>() ||
                 PanelShowing<PhotoAlbumPanel>() || ObjectActive<UnlockContentTaskPanel>() ||
                 ObjectActive<PrivacyPolicyAgreePanel>() || ObjectActive<PhotoBoothPanel>();
#ifndef NDEBUG
    // Only builds without NDEBUG let the debug panel block input.
    modal = modal || ObjectActive<DebugPanel>();
#endif
    return modal;
}

bool InputExtension::PointerOverUI() {
    return PointerOverBoxDelivery() || PointerOvalModalPanel() || PointerOverFTUPanel() || SelectedObjectOnUILayer() ||
           PointerOverMinigameUI();
}

bool InputExtension::PointerOverUIExpensiveRaycastCheck(bool callOnPointerUpOnResults) {
    RaycastState& s = State();
    // Looked up again whenever the reference is empty, so a canvas that appears later is still
    // found.
    if (!s.raycaster) {
        engine::GameObject* canvas = engine::GameObject::Find("UICanvas");
        s.raycaster = canvas ? canvas->GetComponent<engine::ui::GraphicRaycaster>() : nullptr;
        if (!s.raycaster) {
            engine::Log::Once(engine::LogLevel::Error, "InputExtension.raycaster",
                              "couldn't find m_raycaster. No GraphicRaycaster on an object named \"UICanvas\"; "
                              "the pointer counts as not over the interface");
            // Leaves mouseOverObjects as the previous call filled it.
            return false;
        }
    }
    s.lastEvent = engine::ui::PointerEventData(engine::ui::EventSystem::current());
    s.lastEvent.position = Input::mousePosition();
    auto& results = mouseOverObjects();
    // Emptied first, so hits from an earlier call cannot count as being over the interface now.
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
        // Results whose object is gone or has no PushButton are passed over, so a graphic in front
        // of a button does not keep the release from it.
        if (!g || !g->GetComponent<PushButton>()) continue;
        engine::ui::ExecuteEvents::Execute<engine::ui::IPointerUpHandler>(g, State().lastEvent);
        return;
    }
}

bool InputExtension::GetMouseButtonDown(int button) {
    // The ray cast stands last, so it runs only on a frame with a press that the cheap tests let
    // through.
    return Input::GetMouseButtonDown(button) && !PointerOverUI() && !PointerOverUIExpensiveRaycastCheck(false);
}

// Held buttons can be polled every frame, so the ray cast is left out; over a plain canvas graphic
// this can be true although GetMouseButtonDown was false.
bool InputExtension::GetMouseButton(int button) { return Input::GetMouseButton(button) && !PointerOverUI(); }

bool InputExtension::GetMouseButtonUp(int button) {
    // The release is forwarded only if PointerOverUI is false; an open modal panel ends the test
    // before the ray cast.
    return Input::GetMouseButtonUp(button) && !PointerOverUI() && !PointerOverUIExpensiveRaycastCheck(true);
}

}  // namespace nookery
