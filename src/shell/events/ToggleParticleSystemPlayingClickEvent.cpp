/*
 * Hooks ChangeParticles onto the onTrigger event of each step instance, so running any step sets
 * the particle system to the one state chosen by SetParticleEmitting.
 */
#include "src/shell/events/ToggleParticleSystemPlayingClickEvent.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(ToggleParticleSystemPlayingClickEvent)

void ToggleParticleSystemPlayingClickEvent::AddExtraFunctionsToTriggers() {
    for (auto& step : triggerEventInstances)
        if (step) step->onTrigger.Add(this, &ToggleParticleSystemPlayingClickEvent::ChangeParticles);
}

void ToggleParticleSystemPlayingClickEvent::ChangeParticles(InteractiveObject*) {
    // Without a particle system the step's other listeners still run; repeating a step asks for
    // the same state again.
    if (!particleToChange) return;
    if (SetParticleEmitting)
        particleToChange->Play(true);
    else
        particleToChange->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

}  // namespace nookery
