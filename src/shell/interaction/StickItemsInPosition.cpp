/*
 * Freezes a movable object when it enters the trigger, after moving it to the nearest listed place
 * if snapping is on. The collider may sit on a child, so the object is looked up through its
 * parents.
 */
#include "src/shell/interaction/StickItemsInPosition.h"

#include <limits>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {
ENGINE_REGISTER(StickItemsInPosition)

void StickItemsInPosition::OnTriggerEnter(engine::Collider* other) {
    auto* obj = other ? other->GetComponentInParent<MoveableObject>() : nullptr;
    if (!obj) return;
    if (snapToPredefinedPositions) {
        engine::Transform* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        engine::Vector3 p = obj->transform()->position();
        for (auto& t : predefinedPositions) {
            if (!t) continue;
            float d = engine::Vector3::Distance(t->position(), p);
            if (d < bestDistance) {
                bestDistance = d;
                best = t.get();
            }
        }
        // With no usable place in the list, the object is frozen where it entered.
        if (best) obj->transform()->SetPosition(best->position());
    }
    if (engine::Rigidbody* body = obj->GetRigidbody()) body->SetIsKinematic(true);
}

}  // namespace nookery
