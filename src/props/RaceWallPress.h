#pragma once
// Whether a press on one of the race wall's buttons is taken: the user-interface event system must exist,
// and nothing a child could mean instead may lie in front of the button (an interactive object, or
// anything on the "UI" layer).
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/ui/EventSystem.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {

inline bool RaceWallPressTaken(const engine::GameObject* button) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!events) return false;
    engine::ui::PointerEventData data(events);
    data.position = engine::Input::mousePosition();
    std::vector<engine::ui::RaycastResult> hits;
    events->RaycastAll(data, hits);
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    // Front to back; what lies behind the button does not count.
    for (const auto& hit : hits) {
        engine::GameObject* g = hit.gameObject.get();
        if (!g) continue;
        if (g == button) return true;
        if (g->GetComponent<InteractiveObject>() || (uiLayer >= 0 && g->layer == uiLayer)) return false;
    }
    return true;
}

}  // namespace nookery
