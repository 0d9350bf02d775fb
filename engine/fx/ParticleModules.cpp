/*
 * Answers lookups on the trigger and texture sheet settings so that odd input still gives a usable
 * result: a slot out of range reads as null, and an empty sprite list counts as one frame.
 */
#include "engine/fx/ParticleModules.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"

namespace engine {

Collider* TriggerModule::GetCollider(int index) const {
    return index >= 0 && index < colliderCount() ? colliders[static_cast<size_t>(index)].get() : nullptr;
}

void TriggerModule::SetCollider(int index, Collider* collider) {
    if (index < 0 || index >= kMaxColliders) {
        Log::Error("Particle trigger: collider slot {} is outside 0..{}; not set", index, kMaxColliders - 1);
        return;
    }
    // Growth fills the gap with default references: setting slot 3 of an empty list makes four
    // slots.
    if (index >= colliderCount()) colliders.resize(static_cast<size_t>(index) + 1);
    colliders[static_cast<size_t>(index)] = collider;
}

ParticleSystemOverlapAction TriggerModule::ActionFor(ParticleSystemTriggerEventType type) const {
    switch (type) {
        case ParticleSystemTriggerEventType::Inside: return inside;
        case ParticleSystemTriggerEventType::Outside: return outside;
        case ParticleSystemTriggerEventType::Enter: return enter;
        case ParticleSystemTriggerEventType::Exit: return exit;
    }
    return ParticleSystemOverlapAction::Ignore;
}

int TextureSheetAnimationModule::frameCount() const {
    if (mode == ParticleSystemAnimationMode::Sprites) return std::max(1, static_cast<int>(sprites.size()));
    // Each side is raised to 1 on its own, so 0 by 4 tiles gives 4 frames.
    return std::max(1, tilesX) * std::max(1, tilesY);
}

}  // namespace engine
