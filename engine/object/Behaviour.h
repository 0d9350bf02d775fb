#pragma once
// A component with per-frame callbacks, routines and delayed calls.
#include <concepts>
#include <functional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
    ENGINE_OBJECT(Behaviour, Component)
public:
    template <class V>
    void Fields(V& v) {
        v("enabled", enabled_);
    }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState_; }

    // Life cycle. Awake runs once when the object first becomes active; OnEnable/OnDisable with
    // every change of (object active and behaviour enabled); Start before the first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The frame calls a class has its own code for, so the world calls only those. A call the class
    // declares out of sight (private or protected) counts as its own.
    enum FrameCall : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    template <class T>
    static constexpr unsigned DeclaredFrameCalls() {
        using Plain = void (Behaviour::*)();
        unsigned calls = 0;
        if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<Plain>; }) calls |= kFixedUpdate;
        if constexpr (!requires { { &T::Update } -> std::same_as<Plain>; }) calls |= kUpdate;
        if constexpr (!requires { { &T::LateUpdate } -> std::same_as<Plain>; }) calls |= kLateUpdate;
        return calls;
    }

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics contacts (sent to behaviours on the collider's object and on its body's object).
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Pointer over this object's collider (the physics ray caster of the camera).
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

    // Particle systems on this object.
    virtual void OnParticleSystemStopped() {}
    virtual void OnParticleTrigger() {}

    // Routines; they stop when this behaviour is disabled, its object deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls by name: a registered method (ENGINE_METHOD), or the given function under that name.
    void Invoke(const std::string& method, float delaySeconds);
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;
    bool startQueued_ = false;
};

}  // namespace engine
