#pragma once
// A CPU particle system: emits particles from a shape while it plays, moves them, ages them and lets them die.
// The particle service steps every enabled system once a frame after Update and the routines (and after
// tweens and animators), before LateUpdate; a ParticleSystemRenderer on the same object draws it (one is added
// when the system wakes without one). Every random choice comes from the shared generator (engine/base/Random),
// so a seeded run is exact.
//
// Playing: Play starts a cycle of `main.duration` seconds after `main.startDelay`; a looping system starts
// the next cycle when one ends, otherwise it stops emitting and stops playing once its last particle has died.
// Stop ends playing at once: with StopEmitting the live particles go on until they die, with
// StopEmittingAndClear they go too. Once stopped with no particles left, the stop action runs (once).
// Calls with `withChildren` act on this system and every active system below its object.
//
// In a scene file (every key optional):
//   { "type": "ParticleSystem",
//     "main": { "duration": 1, "looping": false, "startLifetime": [0.5, 1], "startSpeed": 3,
//               "startSize": 0.3, "startColor": {"min": "#FFE066", "max": "#FFFFFF"},
//               "gravityModifier": 0.5, "simulationSpace": "World", "stopAction": "Callback" },
//     "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": 20 } ] },
//     "shape": { "shapeType": "Circle", "radius": 0.2 },
//     "colorOverLifetime": { "enabled": true, "color": {"gradient": [[0, "#FFFFFF"], [1, "#FFFFFF00"]]} },
//     "sizeOverLifetime": { "enabled": true, "size": {"curve": [[0, 1], [1, 0]]} },
//     "trigger": { "enabled": true, "colliders": ["#5"], "enter": "Callback" } },
//   { "type": "ParticleSystemRenderer", "sprite": "Sparkle", "sortingOrder": 10 }
#include <vector>

#include "engine/fx/Particle.h"
#include "engine/fx/ParticleModules.h"
#include "engine/object/Behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
    ENGINE_OBJECT(ParticleSystem, Behaviour)
public:
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    TriggerModule trigger;
    TextureSheetAnimationModule textureSheetAnimation;
    template <class V>
    void Fields(V& v) {
        v("main", main);
        v("emission", emission);
        v("shape", shape);
        v("velocityOverLifetime", velocityOverLifetime);
        v("colorOverLifetime", colorOverLifetime);
        v("sizeOverLifetime", sizeOverLifetime);
        v("rotationOverLifetime", rotationOverLifetime);
        v("trigger", trigger);
        v("textureSheetAnimation", textureSheetAnimation);
    }

    // Playing. A system that is inactive or disabled ignores Play (it plays on enable when playOnAwake).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);                 // removes the live particles, keeps playing
    void Restart(bool withChildren = true);               // stop with clear, then play from the start
    void Emit(int count);                                 // that many particles now (playing or not)

    bool isPlaying() const { return playing_; }
    // Playing, past the start delay and inside a cycle (a non-looping system stops emitting at its end).
    bool isEmitting() const;
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Has live particles or is still playing (with children: so has any active system below).
    bool IsAlive(bool withChildren = true) const;
    float time() const { return time_; }  // seconds into the current cycle
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // The live particles, oldest first. SetParticles replaces them (up to main.maxParticles); particles
    // whose remaining lifetime is 0 or less go in the next step.
    const std::vector<Particle>& particles() const { return particles_; }
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& particles);
    // A particle's place in the world, colour and size now (start values times the over-lifetime modules).
    Vector3 WorldPosition(const Particle& p) const;
    Color GetCurrentColor(const Particle& p) const;
    float GetCurrentSize(const Particle& p) const;

    // Inside OnParticleTrigger: the particles of one kind of trigger event this step, and writing them back
    // (same order; a remaining lifetime of 0 kills one at once). Outside the callback there are none.
    int GetTriggerParticles(ParticleSystemTriggerEventType type, std::vector<Particle>& out) const;
    void SetTriggerParticles(ParticleSystemTriggerEventType type, const std::vector<Particle>& particles);

    // One step of `dt` seconds (the particle service calls this each frame with the scaled or unscaled delta).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    float Duration() const;
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Simulate(float dt);
    void AdvanceEmission(float dt);
    void EmitBatch(int count);
    void EmitOne(float cycle01, Vector3 emitterShift);
    void RunTriggers();
    void RemoveDead();
    void FinishIfDone();
    void Prewarm();
    Vector3 Gravity() const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool cycleEnded_ = false;     // a non-looping system past its duration
    bool stopPending_ = false;    // stopped after playing: the stop action runs once the particles are gone
    float time_ = 0;
    float delayLeft_ = 0;
    float rateCarry_ = 0;         // fractions of a particle left over between steps
    float distanceCarry_ = 0;
    Vector3 lastEmitterPosition_;
    std::vector<int> burstCycles_;  // cycles done per burst in this cycle
    bool inTriggerCallback_ = false;
    std::vector<int> triggerIndices_[4];
    bool warned_ = false;
    friend class ParticleService;
    bool registered_ = false;
};

}  // namespace engine
