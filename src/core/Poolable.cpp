/*
 * Moves pooled objects between use and rest. OnLoaded places and activates a copy, while OnPooled
 * runs the one-shot callback, detaches the object and deactivates it; the pooling calls made here
 * only hand the object to ObjectPool::PoolItem. The countdown and the particle watch start in
 * OnEnable, so each reuse starts them afresh.
 */
#include "src/core/Poolable.h"

#include "engine/app/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/ObjectPool.h"

namespace nookery {

ENGINE_REGISTER(Poolable)
ENGINE_REGISTER(PoolAfterSeconds)
ENGINE_REGISTER(PoolAfterParticleComplete)
ENGINE_REGISTER(PoolableEvents)
ENGINE_REGISTER(PoolableWithChildren)
ENGINE_METHOD(Poolable, Pool)

void Poolable::OnLoaded(Poolable* prefab, engine::Transform* parent, engine::Vector3 localPos,
                        engine::Vector3 localScale, engine::Quaternion localRotation) {
    PrefabRef = prefab;
    engine::Transform* t = transform();
    t->SetParent(parent, false);
    if (parent)
        t->SetLocalPosition(localPos);
    else
        t->SetPosition(localPos);
    t->SetLocalScale(localScale);
    t->SetLocalRotation(localRotation);
    // Activated last, so that OnEnable code finds the object already placed.
    gameObject()->SetActive(true);
}

void Poolable::OnPooled() {
    if (onPooledCallback) {
        // Moved out before the call, so a callback that sets a new onPooledCallback keeps it for
        // the next pooling.
        auto cb = std::move(onPooledCallback);
        onPooledCallback = nullptr;
        cb(this);
    }
    transform()->SetParent(nullptr, true);
    gameObject()->SetActive(false);
}

void Poolable::Pool() { ObjectPool::PoolItem(this); }

void Poolable::PoolDelayed(float time) { Invoke("Pool", time); }

void PoolAfterSeconds::Update() {
    // With time 1 and frames of 0.4 s, timeLeft goes 0.6, 0.2, -0.2, and the third update pools
    // the object.
    timeLeft -= engine::Time::deltaTime();
    if (timeLeft <= 0) ObjectPool::PoolItem(this);
}

std::function<std::optional<bool>(engine::GameObject*)> PoolAfterParticleComplete::particlesAlive =
    [](engine::GameObject* go) -> std::optional<bool> {
    auto* ps = go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!ps) return std::nullopt;
    return ps->IsAlive(true);
};

void PoolAfterParticleComplete::OnEnable() { StartRoutine(Watch()); }

engine::Routine PoolAfterParticleComplete::Watch() {
    // The optional is tested for presence, not for its value: without a particle system the watch
    // ends, while a system already dead still waits for the first 0.2 s test.
    if (!particlesAlive || !particlesAlive(gameObject())) co_return;
    for (;;) {
        co_await engine::Seconds(0.2f);
        auto alive = particlesAlive ? particlesAlive(gameObject()) : std::nullopt;
        if (!alive || !*alive) break;
    }
    if (OnlyDeactivate)
        gameObject()->SetActive(false);
    else
        ObjectPool::PoolItem(this);
}

void PoolableWithChildren::OnLoaded(Poolable* prefab, engine::Transform* parent, engine::Vector3 localPos,
                                    engine::Vector3 localScale, engine::Quaternion localRotation) {
    Poolable::OnLoaded(prefab, parent, localPos, localScale, localRotation);
    for (auto& c : children)
        if (c) c->OnLoaded();
}

void PoolableWithChildren::OnPooled() {
    Poolable::OnPooled();
    // The children hear this after the object has been detached and deactivated.
    for (auto& c : children)
        if (c) c->OnPooled();
}

void PoolableWithChildren::GetChildren() {
    children.clear();
    for (auto* e : gameObject()->GetComponentsInChildren<PoolableEvents>()) children.push_back(e);
}

}  // namespace nookery
