#pragma once
// Base of the ray casters the event system asks what is under a pointer: the graphic ray caster of a
// canvas and the physics ray caster of a camera. Enabled ones register themselves.
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class BaseRaycaster : public Behaviour {
    ENGINE_OBJECT(BaseRaycaster, Behaviour)
public:
    // Appends what is under eventData.position, front to back.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera whose view the casts go through; null for overlay canvases.
    virtual Camera* eventCamera() const = 0;
    // How results of different ray casters are ordered (EventSystem::RaycastAll): user-interface kinds
    // come before world hits.
    enum class Kind { OverlayGraphics = 0, CameraGraphics = 1, World = 2 };
    virtual Kind kind() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
