#pragma once
// A click event whose every step, after its effects, starts a particle system or stops its emission
// (children included; live particles stay).
//   { "type": "ToggleParticleSystemPlayingClickEvent", "particleToChange": "#60/ParticleSystem",
//     "SetParticleEmitting": true, "triggerEvents": ["Steps/Bath/TapOn"] }
#include "engine/fx/ParticleSystem.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class ToggleParticleSystemPlayingClickEvent : public ClickEvent {
    ENGINE_OBJECT(ToggleParticleSystemPlayingClickEvent, ClickEvent)
public:
    engine::Ref<engine::ParticleSystem> particleToChange;
    bool SetParticleEmitting = false;
    template <class V>
    void Fields(V& v) {
        v("particleToChange", particleToChange);
        v("SetParticleEmitting", SetParticleEmitting);
    }
    void AddExtraFunctionsToTriggers() override;

private:
    void ChangeParticles(InteractiveObject* obj);
};

}  // namespace nookery
