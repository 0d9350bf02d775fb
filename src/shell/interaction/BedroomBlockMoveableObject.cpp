/*
 * Runs the base hold handling first, then toggles the collider's whole object, which brings it
 * back on release.
 */
#include "src/shell/interaction/BedroomBlockMoveableObject.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(BedroomBlockMoveableObject)

void BedroomBlockMoveableObject::SwitchHold(bool isBeingHeld) {
    MoveableObject::SwitchHold(isBeingHeld);
    if (thisCollider) thisCollider->gameObject()->SetActive(!isBeingHeld);
}

}  // namespace nookery
