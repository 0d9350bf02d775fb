#pragma once
// On one bubble emitter: when bubbles enter the pointer collider, the first one pops (it vanishes, the
// pop burst shows where the finger is, the manager plays its colour's tone).
//   { "type": "BubbleTriggerParticlesOverworld", "ps": "#1801/ParticleSystem", "popPs": "#1806/ParticleSystem",
//     "bubbleManager": "#1800/BubbleManager" }
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "src/props/BubbleManager.h"

namespace nookery {

class BubbleTriggerParticlesOverworld : public engine::Behaviour {
    ENGINE_OBJECT(BubbleTriggerParticlesOverworld, engine::Behaviour)
public:
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::ParticleSystem> popPs;
    engine::Ref<BubbleManager> bubbleManager;
    engine::Ref<engine::Camera> cam;
    template <class V>
    void Fields(V& v) {
        v("ps", ps);
        v("popPs", popPs);
        v("bubbleManager", bubbleManager);
        v("cam", cam);
    }

    void Awake() override;
    void OnParticleTrigger() override;
};

// The bathroom's relay: its own particle system, no pop burst.
class TriggerParticlesBathroom : public engine::Behaviour {
    ENGINE_OBJECT(TriggerParticlesBathroom, engine::Behaviour)
public:
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<BathroomShampooBubbleManager> shampooBubblesManager;
    template <class V>
    void Fields(V& v) {
        v("shampooBubblesManager", shampooBubblesManager);
    }

    void Start() override;
    void OnParticleTrigger() override;
};

// Pops the first entering bubble of `ps`: the manager hears its colour. True when one popped.
bool PopFirstEnteringBubble(engine::ParticleSystem* ps, BubbleManager* manager);

}  // namespace nookery
