/*
 * Keeps a map from instance id to borrowed drip, which the trigger callbacks and Update share.
 * Entering takes a drip from the pool and sets it following; leaving removes the entry, then
 * unfollows and pools the drip. Update does the same for entries whose target has gone.
 */
#include "src/props/BathroomCarpet.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/ObjectPool.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {
ENGINE_REGISTER(BathroomCarpet)
ENGINE_REGISTER(WaterParticleFollow)

namespace {
// Trigger colliders don't count. The MoveableObject may sit on a parent, yet the map is keyed by
// the collider's own game object.
bool Counts(engine::Collider* other) {
    return other && !other->isTrigger() && other->GetComponentInParent<MoveableObject>() != nullptr;
}
}  // namespace

void WaterParticleFollow::Update() {
    // The offset is subtracted: a target at (3, 1, 0) with offset (0, 0.5, 0) puts the drip at (3,
    // 0.5, 0).
    if (target) transform()->SetPosition(target->position() - offset);
}

void BathroomCarpet::OnTriggerEnter(engine::Collider* other) {
    if (!Counts(other)) return;
    int id = other->gameObject()->GetInstanceID();
    // An object already in the map keeps its one drip when it enters again.
    if (particles.count(id)) return;
    auto* drips = waterParticle ? waterParticle->GetComponent<WaterParticleFollow>() : nullptr;
    if (!drips) {
        engine::Log::Once(engine::LogLevel::Warning, "carpet-drip:" + gameObject()->name,
                          engine::LogPrefix(this) + "waterParticle is not set or has no WaterParticleFollow: no drips");
        return;
    }
    auto* drip = dynamic_cast<WaterParticleFollow*>(ObjectPool::LoadPrefab(drips, particleParent.get()));
    if (!drip) return;
    drip->Follow(other->transform());
    particles[id] = drip;
}

void BathroomCarpet::OnTriggerExit(engine::Collider* other) {
    if (!Counts(other)) return;
    auto it = particles.find(other->gameObject()->GetInstanceID());
    if (it == particles.end()) return;
    // Copied out first, because erase destroys the reference held in the map.
    engine::Ref<WaterParticleFollow> drip = it->second;
    particles.erase(it);
    if (!drip) return;
    drip->UnFollow();
    ObjectPool::PoolItem(drip.get());
}

// A drip whose object is gone (eaten on the mat, destroyed) would hang in the air for good: back to the pool.
void BathroomCarpet::Update() {
    for (auto it = particles.begin(); it != particles.end();) {
        engine::Ref<WaterParticleFollow> drip = it->second;
        if (drip && drip->target && !drip->target->gameObject()->IsPendingDestroy()) {
            ++it;
            continue;
        }
        // erase returns the next entry, so only the branch that keeps an entry advances the
        // iterator.
        it = particles.erase(it);
        if (!drip) continue;
        drip->UnFollow();
        ObjectPool::PoolItem(drip.get());
    }
}

void BathroomCarpet::OnDestroy() { particles.clear(); }

}  // namespace nookery
