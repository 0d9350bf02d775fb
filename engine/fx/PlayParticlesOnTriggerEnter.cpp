/*
 * Filters trigger contacts down to solid colliders on the chosen layers, then moves the system, if
 * asked, before restarting it, so the new cycle starts at the new place.
 */
#include "engine/fx/PlayParticlesOnTriggerEnter.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(PlayParticlesOnTriggerEnter)

void PlayParticlesOnTriggerEnter::OnTriggerEnter(Collider* other) {
    ParticleSystem* ps = particles.get();
    if (!ps || !other || other->isTrigger()) return;
    int layer = other->gameObject()->layer;
    // The range check keeps the shift defined; layer 3 passes when the mask contains 8.
    if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u)) return;
    if (moveToEntering) {
        Vector3 at = other->transform()->position();
        ps->transform()->SetPosition({at.x, at.y, ps->transform()->position().z});
    }
    ps->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    ps->Play(true);
}

}  // namespace engine
