/*
 * Filters objects entering the zone by state, holder and vertical speed, then gives each accepted
 * one a single splash, dunk report, push and sound per visit.
 */
#include "src/shell/interaction/small/TriggerParticleReset.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/events/DunkEvent.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(TriggerParticleReset)

void TriggerParticleReset::Awake() {
    if (!dunkEvent) dunkEvent = GetComponent<DunkEvent>();
}

void TriggerParticleReset::OnTriggerEnter(engine::Collider* other) {
    auto* obj = other ? other->GetComponentInParent<InteractiveObject>() : nullptr;
    if (!obj) return;
    occupants_.Enter(obj);
    InteractionState state = obj->State();
    if (state != InteractionState::None && state != InteractionState::Dropped) return;
    if (obj->IsBeingHeld()) return;
    engine::Rigidbody* body = obj->GetRigidbody();
    // An object without a body passes this test; it still gets the splash, dunk and sound, but no
    // push.
    if (body && body->velocity().y > 0) return;
    // Claimed after the refusals above, so an object refused when one collider enters can still
    // act when another enters during the same visit.
    if (!occupants_.TryAct(obj)) return;

    if (ps) ps->Play();
    if (dunkEvent) dunkEvent->DunkObject(obj);
    float side = engine::Random::value() > 0.5f ? 1.0f : -1.0f;
    if (body) body->AddForce({kSideForce * side, kUpForce});
    Quillforge::QFAudioManager::Play(sound, audioBankName, false, 1.0f, 0.1f);
}

void TriggerParticleReset::OnTriggerExit(engine::Collider* other) {
    if (auto* obj = other ? other->GetComponentInParent<InteractiveObject>() : nullptr) occupants_.Exit(obj);
}

}  // namespace nookery
