/*
 * Mirrors the horizontal velocity of dropped objects as they enter, with the occupant list
 * limiting this to one reversal a visit.
 */
#include "src/shell/interaction/small/TriggerCustomBackboard.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(TriggerCustomBackboard)

void TriggerCustomBackboard::OnTriggerEnter(engine::Collider* other) {
    auto* obj = other ? other->GetComponentInParent<InteractiveObject>() : nullptr;
    if (!obj) return;
    // Counted before the state check, so objects carried in also balance their later exits.
    occupants_.Enter(obj);
    if (obj->State() != InteractionState::Dropped) return;
    engine::Rigidbody* body = obj->GetRigidbody();
    if (!body || !occupants_.TryAct(obj)) return;
    engine::Vector2 v = body->velocity();
    // For example, a velocity of (3, -2) becomes (-3, -2).
    body->SetVelocity({-v.x, v.y});
}

void TriggerCustomBackboard::OnTriggerExit(engine::Collider* other) {
    if (auto* obj = other ? other->GetComponentInParent<InteractiveObject>() : nullptr) occupants_.Exit(obj);
}

}  // namespace nookery
