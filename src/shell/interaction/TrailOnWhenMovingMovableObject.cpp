/*
 * Switches a trail on in the Moving state and off in every other, following each state change
 * after the base class has handled it. Start silences it until then.
 */
#include "src/shell/interaction/TrailOnWhenMovingMovableObject.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(TrailOnWhenMovingMovableObject)

void TrailOnWhenMovingMovableObject::Start() {
    MoveableObject::Start();
    if (trail) trail->emitting = false;
}

void TrailOnWhenMovingMovableObject::SetState(InteractionState targetState) {
    MoveableObject::SetState(targetState);
    if (trail) trail->emitting = targetState == InteractionState::Moving;
}

}  // namespace nookery
