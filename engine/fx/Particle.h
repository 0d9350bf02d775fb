#pragma once
// One live particle, as ParticleSystem::GetParticles hands it out and SetParticles takes it back.
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

struct Particle {
    Vector3 position;            // in the system's simulation space (see MainModule::simulationSpace)
    Vector3 velocity;            // units a second, same space
    float rotation = 0;          // degrees, counter-clockwise
    float angularVelocity = 0;   // degrees a second (added to rotation over lifetime)
    float startSize = 1;         // world units, before size over lifetime
    Color32 startColor{255, 255, 255, 255};  // before colour over lifetime
    float startLifetime = 1;     // seconds
    float remainingLifetime = 1; // seconds; 0 or less and it is gone (at once when set in a trigger callback)
    uint32_t randomSeed = 0;     // places this particle between the two ends of over-lifetime values
    int frame = 0;               // texture sheet frame
    uint32_t triggerMask = 0;    // run time: the trigger colliders (by slot) it was inside at the last test

    // 0 at birth, 1 at the end of its life.
    float normalizedAge() const {
        return startLifetime > 0 ? Mathf::Clamp01(1.0f - remainingLifetime / startLifetime) : 1.0f;
    }
};

}  // namespace engine
