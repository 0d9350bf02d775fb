/*
 * Passes a tap on this object to the scene's BunnoSpineRigAnimationController, looked up anew each
 * time; without one the tap does nothing.
 */
#include "src/minigames/kitchen/BunnoBubblePop.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/BunnoSpineRigAnimationController.h"

namespace nookery {
ENGINE_REGISTER(BunnoBubblePop)

void BunnoBubblePop::OnMouseDown() {
    if (auto* bunno = engine::FindObjectOfType<BunnoSpineRigAnimationController>()) bunno->AttemptPopBunnoBubble();
}

}  // namespace nookery
