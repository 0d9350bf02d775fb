#pragma once
// Plays a particle system when a solid collider on a layer of `layerMask` enters this object's trigger: a
// splash of sparkles where a toy lands in a zone. With `moveToEntering` the system first moves to the entering
// object's x and y (keeping its own z). A system still playing starts a new cycle; its live particles stay.
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine {

class ParticleSystem;

class PlayParticlesOnTriggerEnter : public Behaviour {
    ENGINE_OBJECT(PlayParticlesOnTriggerEnter, Behaviour)
public:
    Ref<ParticleSystem> particles;
    bool moveToEntering = true;
    int layerMask = -1;
    template <class V>
    void Fields(V& v) {
        v("particles", particles);
        v("moveToEntering", moveToEntering);
        v("layerMask", layerMask);
    }

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace engine
