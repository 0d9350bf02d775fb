/*
 * Casts a ray from the camera on the same object through the pointer and appends a result for each
 * usable collider hit. Nothing is added when the camera is missing, either component is inactive,
 * or the pointer is outside the camera's pixel rectangle.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/physics/Physics.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace engine::ui {

ENGINE_REGISTER(PhysicsRaycaster)

Camera* PhysicsRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* cam = eventCamera();
    if (!cam || !cam->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    Vector2 sp = eventData.position;
    if (!cam->pixelRect().Contains(sp)) return;
    Ray ray = cam->ScreenPointToRay({sp.x, sp.y, 0});
    // The ray reaches as far as the clip planes are apart: near 1 and far 1000 give 999.
    float distance = cam->farClipPlane - cam->nearClipPlane;
    auto hits = Physics::RaycastAll(ray.origin, ray.direction, distance, cam->cullingMask & eventMask);
    int n = 0;
    for (const RaycastHit& h : hits) {
        // Only accepted hits count towards the limit; skipped ones do not use it up.
        if (maxRayIntersections > 0 && n >= maxRayIntersections) break;
        if (!h.collider || !h.collider->gameObject()) continue;
        RaycastResult r;
        r.gameObject = h.collider->gameObject();
        r.collider = h.collider;
        r.module = this;
        r.distance = h.distance;
        // Numbering continues after results already in the list.
        r.index = static_cast<int>(results.size());
        r.worldPosition = h.point;
        r.worldNormal = h.normal;
        r.screenPosition = sp;
        results.push_back(std::move(r));
        ++n;
    }
}

}  // namespace engine::ui
