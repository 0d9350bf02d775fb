/*
 * Destroys dropped interactive objects for as long as they touch the zone, whatever state they
 * entered in.
 */
#include "src/shell/interaction/small/TriggerDestroy.h"

#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(TriggerDestroy)

void TriggerDestroy::OnTriggerStay(engine::Collider* other) {
    auto* obj = other ? other->GetComponentInParent<InteractiveObject>() : nullptr;
    // A second collider may report the same object again; the pending check prevents a repeated
    // destroy.
    if (!obj || obj->gameObject()->IsPendingDestroy() || obj->State() != InteractionState::Dropped) return;
    engine::Destroy(obj->gameObject());
}

}  // namespace nookery
