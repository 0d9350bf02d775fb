/*
 * Destroys a dropped movable object touching the open bin and plays a sound. Subclasses narrow
 * what is taken through Accepts.
 */
#include "src/shell/interaction/small/Bin.h"

#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {
ENGINE_REGISTER(Bin)

bool Bin::Accepts(MoveableObject*) const { return true; }

void Bin::OnTriggerStay(engine::Collider* other) {
    auto* obj = other ? other->GetComponentInParent<MoveableObject>() : nullptr;
    // An object already marked for destruction is skipped, so a repeated contact cannot play the
    // sound twice.
    if (!obj || obj->gameObject()->IsPendingDestroy()) return;
    if (!binIsOpen || obj->State() != InteractionState::Dropped || !Accepts(obj)) return;
    Quillforge::QFAudioManager::Play(kSound, kBank, false, 1.0f, 0.1f);
    engine::Destroy(obj->gameObject());
}

}  // namespace nookery
