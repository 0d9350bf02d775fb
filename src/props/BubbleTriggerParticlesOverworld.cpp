/*
 * Both relays pass their particle trigger callback to PopFirstEnteringBubble, which ends one
 * bubble's life and reports its colour to the manager. The overworld relay uses the returned flag
 * to decide whether to place and play the burst.
 */
#include "src/props/BubbleTriggerParticlesOverworld.h"

#include "engine/input/Input.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(BubbleTriggerParticlesOverworld)
ENGINE_REGISTER(TriggerParticlesBathroom)

bool PopFirstEnteringBubble(engine::ParticleSystem* ps, BubbleManager* manager) {
    if (!ps) return false;
    std::vector<engine::Particle> entering;
    ps->GetTriggerParticles(engine::ParticleSystemTriggerEventType::Enter, entering);
    bool popped = false;
    if (!entering.empty()) {
        entering.front().remainingLifetime = 0;
        engine::Color32 c = entering.front().startColor;
        // Dividing the bytes by 255 brings them to the palette's scale: 51 becomes 0.2.
        if (manager) manager->BubblePop({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
        popped = true;
    }
    // The particles were changed in a local list, so the zero lifetime takes effect only once the
    // list is written back.
    ps->SetTriggerParticles(engine::ParticleSystemTriggerEventType::Enter, entering);
    return popped;
}

void BubbleTriggerParticlesOverworld::Awake() {
    if (!cam) cam = engine::Camera::main();
}

void BubbleTriggerParticlesOverworld::OnParticleTrigger() {
    if (!PopFirstEnteringBubble(ps.get(), bubbleManager.get()) || !popPs) return;
    // The object is activated before Play, as an inactive one would not show the burst. Without a
    // camera it plays where it already is.
    popPs->gameObject()->SetActive(true);
    if (cam) {
        engine::Vector2 screen = engine::Input::mousePosition();
        engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, -cam->transform()->position().z});
        popPs->transform()->SetPosition({world.x, world.y, popPs->transform()->position().z});
    }
    popPs->Play(true);
}

void TriggerParticlesBathroom::Start() { ps = GetComponent<engine::ParticleSystem>(); }

void TriggerParticlesBathroom::OnParticleTrigger() {
    PopFirstEnteringBubble(ps.get(), shampooBubblesManager.get());
}

}  // namespace nookery
