#pragma once
// The component every pooled object carries. ObjectPool::LoadPrefab places and activates a copy (OnLoaded);
// pooling deactivates it, moves it to the scene root and runs its one-shot callback (OnPooled).
#include <functional>
#include <optional>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace nookery {

class Poolable : public engine::Behaviour {
    ENGINE_OBJECT(Poolable, engine::Behaviour)
public:
    engine::Ref<Poolable> PrefabRef;                  // the template this copy came from
    std::function<void(Poolable*)> onPooledCallback;  // runs once at the next pooling

    virtual void OnLoaded(Poolable* prefab, engine::Transform* parent, engine::Vector3 localPos,
                          engine::Vector3 localScale, engine::Quaternion localRotation);
    virtual void OnPooled();
    void Pool();
    void PoolDelayed(float time);  // after `time` seconds of game time
};

// Returns itself to the pool `time` seconds of game time after it was enabled.
class PoolAfterSeconds : public Poolable {
    ENGINE_OBJECT(PoolAfterSeconds, Poolable)
public:
    float time = 1.0f;
    float timeLeft = 0.0f;
    template <class V>
    void Fields(V& v) {
        v("time", time);
    }
    void OnEnable() override { timeLeft = time; }
    void Update() override;
};

// Deactivates or pools itself once its particle system (with its children) has died out, tested every 0.2 s
// of game time from enabling. `particlesAlive` answers for the object's particle system (nullopt: the object
// has none, and the watch ends); tests may replace it.
class PoolAfterParticleComplete : public Poolable {
    ENGINE_OBJECT(PoolAfterParticleComplete, Poolable)
public:
    bool OnlyDeactivate = false;
    template <class V>
    void Fields(V& v) {
        v("OnlyDeactivate", OnlyDeactivate);
    }
    static std::function<std::optional<bool>(engine::GameObject*)> particlesAlive;
    void OnEnable() override;

private:
    engine::Routine Watch();
};

// A child part of a pooled object that hears its loads and poolings.
class PoolableEvents : public engine::Behaviour {
    ENGINE_OBJECT(PoolableEvents, engine::Behaviour)
public:
    virtual void OnPooled() = 0;
    virtual void OnLoaded() {}
};

// A pooled object that passes its loads and poolings on to its children, in order.
class PoolableWithChildren : public Poolable {
    ENGINE_OBJECT(PoolableWithChildren, Poolable)
public:
    std::vector<engine::Ref<PoolableEvents>> children;
    template <class V>
    void Fields(V& v) {
        v("children", children);
    }
    void OnLoaded(Poolable* prefab, engine::Transform* parent, engine::Vector3 localPos, engine::Vector3 localScale,
                  engine::Quaternion localRotation) override;
    void OnPooled() override;
    // Fills `children` with every PoolableEvents on this object and its active descendants (an editor aid).
    void GetChildren();
};

}  // namespace nookery
