#pragma once
// Casts pointers from its camera into the world through the physics queries, nearest hit first, so the
// event system can deliver pointer events to components on hit colliders' objects (handler interfaces,
// EventHandlers.h) and the Behaviour mouse callbacks (OnMouseDown ... OnMouseExit) to behaviours on the
// hit collider's object. Only colliders on layers in both the camera's culling mask and `eventMask` are
// hit; at most `maxRayIntersections` (0: all). Disable it to switch world pointer events off. User-
// interface hits come before world hits.
//   { "type": "PhysicsRaycaster", "eventMask": -1 }   (on the camera's object)
#include "engine/ui/BaseRaycaster.h"

namespace engine::ui {

class PhysicsRaycaster : public BaseRaycaster {
    ENGINE_OBJECT(PhysicsRaycaster, BaseRaycaster)
public:
    int eventMask = -1;
    int maxRayIntersections = 0;
    template <class V>
    void Fields(V& v) {
        v("eventMask", eventMask);
        v("maxRayIntersections", maxRayIntersections);
    }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    Kind kind() const override { return Kind::World; }
};

}  // namespace engine::ui
