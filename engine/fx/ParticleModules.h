#pragma once
// The modules of a particle system: plain settings, each serialised under its own key of the system's
// component ("main", "emission", "shape", ...). Every field has a default, so a file names only what differs.
// Distances are world units, times seconds, angles degrees (counter-clockwise).
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/fx/MinMaxCurve.h"
#include "engine/fx/MinMaxGradient.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider;

// Local: particles move with the system's object (positions in its local space). World: once born they
// stay where they are in the world when the object moves.
enum class ParticleSystemSimulationSpace { Local, World };
ENGINE_ENUM(ParticleSystemSimulationSpace, Local, World)

// What happens once the system has stopped and its last particle has died.
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
ENGINE_ENUM(ParticleSystemStopAction, None, Disable, Destroy, Callback)

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
ENGINE_ENUM(ParticleSystemStopBehavior, StopEmittingAndClear, StopEmitting)

enum class ParticleSystemShapeType { Point, Circle, Cone, Box, Edge };
ENGINE_ENUM(ParticleSystemShapeType, Point, Circle, Cone, Box, Edge)

enum class ParticleSystemOverlapAction { Ignore, Kill, Callback };
ENGINE_ENUM(ParticleSystemOverlapAction, Ignore, Kill, Callback)

enum class ParticleSystemTriggerEventType { Inside, Outside, Enter, Exit };
ENGINE_ENUM(ParticleSystemTriggerEventType, Inside, Outside, Enter, Exit)

enum class ParticleSystemAnimationMode { Grid, Sprites };
ENGINE_ENUM(ParticleSystemAnimationMode, Grid, Sprites)

struct MainModule {
    float duration = 5;      // one cycle (at least 0.05)
    bool looping = true;
    bool prewarm = false;    // a looping system starts as if it had run a whole cycle
    MinMaxCurve startDelay = 0;
    MinMaxCurve startLifetime = 2;
    MinMaxCurve startSpeed = 2;
    MinMaxCurve startSize = 0.5f;
    MinMaxCurve startRotation = 0;
    MinMaxGradient startColor = Color::white();
    float gravityModifier = 0;  // times the physics gravity
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool useUnscaledTime = false;
    bool playOnAwake = true;  // plays whenever the system is enabled
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("looping", looping);
        v("prewarm", prewarm);
        v("startDelay", startDelay);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startRotation", startRotation);
        v("startColor", startColor);
        v("gravityModifier", gravityModifier);
        v("simulationSpace", simulationSpace);
        v("useUnscaledTime", useUnscaledTime);
        v("playOnAwake", playOnAwake);
        v("maxParticles", maxParticles);
        v("stopAction", stopAction);
    }
};

// `count` particles at `time` into the cycle, then again every `interval` seconds, `cycles` times in all
// (0: until the cycle ends).
struct ParticleBurst {
    float time = 0;
    MinMaxCurve count = 30;
    int cycles = 1;
    float interval = 0.01f;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count);
        v("cycles", cycles);
        v("interval", interval);
    }
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10;     // particles a second
    MinMaxCurve rateOverDistance = 0;  // particles a unit the object moves in the world
    std::vector<ParticleBurst> bursts;
    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("rateOverTime", rateOverTime);
        v("rateOverDistance", rateOverDistance);
        v("bursts", bursts);
    }
};

// Where particles start and which way they go, in the object's x-y plane (y up):
//   Point   at the origin, each in a random direction;
//   Circle  inside the circle (`radiusThickness` 1: the whole disc, 0: only the rim), within `arc` degrees
//           counter-clockwise from +x, moving out from the centre;
//   Cone    along a base of half-width `radius` on the x axis, moving up, spread by up to `angle` degrees
//           outwards (the farther out along the base, the more it leans);
//   Box     anywhere inside a box of `boxSize` centred on the origin, moving up;
//   Edge    along a line from (-radius, 0) to (radius, 0), moving up.
// Then moved by `position` and turned by `rotation`. Disabled: at the origin, moving up.
struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 0.5f;
    float radiusThickness = 1;
    float angle = 25;
    float arc = 360;
    Vector3 boxSize{1, 1, 0};
    Vector3 position;
    float rotation = 0;
    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("shapeType", shapeType);
        v("radius", radius);
        v("radiusThickness", radiusThickness);
        v("angle", angle);
        v("arc", arc);
        v("boxSize", boxSize);
        v("position", position);
        v("rotation", rotation);
    }
};

// A velocity added to each particle's own (over its age), in `space`.
struct VelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = 0, y = 0, z = 0;
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("x", x);
        v("y", y);
        v("z", z);
        v("space", space);
    }
};

// Multiplies the start colour (over the particle's age).
struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color = Color::white();
    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("color", color);
    }
};

// Multiplies the start size (over the particle's age).
struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1;
    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("size", size);
    }
};

// Turns each particle by this many degrees a second (over its age), besides its own angular velocity.
struct RotationOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve angularVelocity = 0;
    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("angularVelocity", angularVelocity);
    }
};

// Tests particles against colliders (by their shape and depth range, whether or not they are triggers)
// after each step. A particle is Inside or Outside, and Enters or Exits when it comes into or leaves a
// collider's slot. Each kind is ignored, kills the particle, or is reported: the behaviours on the system's
// object get OnParticleTrigger and read (and may change or kill) those particles with
// ParticleSystem::GetTriggerParticles / SetTriggerParticles. Up to 32 collider slots.
struct TriggerModule {
    static constexpr int kMaxColliders = 32;
    bool enabled = false;
    std::vector<Ref<Collider>> colliders;
    ParticleSystemOverlapAction inside = ParticleSystemOverlapAction::Ignore;
    ParticleSystemOverlapAction outside = ParticleSystemOverlapAction::Ignore;
    ParticleSystemOverlapAction enter = ParticleSystemOverlapAction::Callback;
    ParticleSystemOverlapAction exit = ParticleSystemOverlapAction::Ignore;
    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("colliders", colliders);
        v("inside", inside);
        v("outside", outside);
        v("enter", enter);
        v("exit", exit);
    }

    int colliderCount() const { return static_cast<int>(colliders.size()); }
    Collider* GetCollider(int index) const;  // null outside the slots
    // Puts a collider in a slot, growing the list as needed (slots past the last 32 are refused and logged).
    void SetCollider(int index, Collider* collider);
    ParticleSystemOverlapAction ActionFor(ParticleSystemTriggerEventType type) const;
};

// Draws each particle as one frame of a sheet: a grid of `tilesX` x `tilesY` tiles of the renderer's sprite
// (frame 0 top-left, row by row), or one of `sprites`. `startFrame` picks the frame at birth ([0, 4] for a
// random one of four frames).
struct TextureSheetAnimationModule {
    bool enabled = false;
    ParticleSystemAnimationMode mode = ParticleSystemAnimationMode::Grid;
    int tilesX = 1;
    int tilesY = 1;
    std::vector<Sprite*> sprites;
    MinMaxCurve startFrame = 0;
    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("mode", mode);
        v("tilesX", tilesX);
        v("tilesY", tilesY);
        v("sprites", sprites);
        v("startFrame", startFrame);
    }

    int frameCount() const;
};

}  // namespace engine
