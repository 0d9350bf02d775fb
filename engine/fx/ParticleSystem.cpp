/*
 * Runs one particle system: it holds the live particles and the emission clock, and Advance moves
 * both on. A step ages and moves the living particles, emits new ones, tests triggers and then
 * checks whether the system has finished, so a new particle is first moved in the step after its
 * birth. playing_, cycleEnded_ and stopPending_ carry the state between steps: running, cycle over
 * with particles perhaps still alive, and a stop action owed. Play, Stop and Clear reach child
 * systems through Family.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleService.h"
#include "engine/fx/ParticleShape.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(ParticleSystem)

namespace {

constexpr float kMinDuration = 0.05f;
constexpr float kMinBurstInterval = 0.01f;
constexpr float kPrewarmStep = 1.0f / 30.0f;

// Per-particle values in 0..1 for the over-lifetime modules, from the particle's seed (no draws).
enum Salt : uint32_t { kSaltVelocity = 1, kSaltColor = 2, kSaltSize = 3, kSaltRotation = 4 };
// The salt gives one particle separate values for colour, size and so on, while the seed keeps
// each the same from frame to frame; a fresh draw would make it flicker. The low 24 bits fit a
// float exactly, and dividing by their largest value makes both 0 and 1 reachable.
float Hash01(uint32_t seed, uint32_t salt) {
    uint32_t h = seed ^ (salt * 0x9e3779b9u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

// Clamps before the cast so that channels above 1 saturate instead of wrapping round in the byte.
Color32 ToColor32(Color c) {
    auto b = [](float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color FromColor32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace

// Bad settings are only reported here and keep their values; the limits are applied where they are
// used, as in Duration and RunTriggers.
void ParticleSystem::Awake() {
    std::string who = "Particle system \"" + gameObject()->name + "\": ";
    if (main.duration < kMinDuration)
        Log::Warning("{}{}", who, fmt::format("duration {} s is too short; 0.05 s is used", main.duration));
    if (main.maxParticles < 0) Log::Warning("{}maxParticles is negative; it emits nothing", who);
    if (textureSheetAnimation.enabled && textureSheetAnimation.mode == ParticleSystemAnimationMode::Grid &&
        (textureSheetAnimation.tilesX < 1 || textureSheetAnimation.tilesY < 1))
        Log::Warning("{}texture sheet tiles must be at least 1 by 1; 1 is used", who);
    if (trigger.colliderCount() > TriggerModule::kMaxColliders)
        Log::Warning("{}only the first 32 trigger colliders are tested", who);
    if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    ParticleService::Get().Add(this);
    // Starts distance emission from here, so a move made while disabled emits nothing.
    lastEmitterPosition_ = transform()->position();
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (auto* s = ParticleService::TryGet()) s->Remove(this);
    particles_.clear();
    playing_ = false;
    cycleEnded_ = false;
    // Drops a stop action still owed, so it does not run after the system is enabled again.
    stopPending_ = false;
}

// This system comes first; the check below keeps it from being listed twice if the search returns
// it too.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
    if (withChildren)
        for (ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (s != this) out.push_back(s);
    return out;
}

float ParticleSystem::Duration() const { return std::max(main.duration, kMinDuration); }

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) s->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled()) return;
    // A running cycle is left alone, so repeated Play calls do not restart it. After the last
    // cycle has ended, Play starts anew even while old particles live on, and keeps them.
    if (playing_ && !cycleEnded_) return;
    playing_ = true;
    cycleEnded_ = false;
    stopPending_ = false;
    time_ = 0;
    rateCarry_ = distanceCarry_ = 0;
    lastEmitterPosition_ = transform()->position();
    // One counter for each burst: how many of its repeats have fired in this cycle.
    burstCycles_.assign(emission.bursts.size(), 0);
    if (main.prewarm && main.looping) {
        // Prewarming leaves out the start delay, since the system has to look as if it were
        // already running.
        delayLeft_ = 0;
        Prewarm();
    } else {
        delayLeft_ = std::max(0.0f, main.startDelay.EvaluateRandom(0));
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    for (ParticleSystem* s : Family(withChildren)) s->StopSelf(stopBehavior);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Only marks the stop action; FinishIfDone runs it from Advance once no particle is left.
    // Stopping a system that is not playing marks nothing new.
    if (playing_) stopPending_ = true;
    playing_ = false;
    cycleEnded_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) s->particles_.clear();
}

void ParticleSystem::Restart(bool withChildren) {
    // The stop must come first, because PlaySelf returns early during a running cycle. PlaySelf
    // then cancels the stop action marked here.
    Stop(withChildren, ParticleSystemStopBehavior::StopEmittingAndClear);
    Play(withChildren);
}

// Works on a stopped system too, reading start values at the current place in the cycle. EmitOne
// drops what exceeds maxParticles.
void ParticleSystem::Emit(int count) {
    if (!isActiveAndEnabled()) return;
    float t = time_ / Duration();
    for (int i = 0; i < count; ++i) EmitOne(t, {});
}

// False during the start delay and after the last cycle, although playing_ is still set in both.
bool ParticleSystem::isEmitting() const { return playing_ && !cycleEnded_ && delayLeft_ <= 0; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* s : Family(withChildren))
        if (s->playing_ || !s->particles_.empty()) return true;
    return false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

// Particles beyond maxParticles are cut off, and a negative limit counts as 0. Those without
// lifetime left stay in the list until the next RemoveDead.
void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
    size_t n = std::min(particles.size(), static_cast<size_t>(std::max(0, main.maxParticles)));
    particles_.assign(particles.begin(), particles.begin() + static_cast<long>(n));
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSystemSimulationSpace::Local ? transform()->TransformPoint(p.position)
                                                                        : p.position;
}

Color ParticleSystem::GetCurrentColor(const Particle& p) const {
    Color c = FromColor32(p.startColor);
    if (colorOverLifetime.enabled)
        c = c * colorOverLifetime.color.Evaluate(p.normalizedAge(), Hash01(p.randomSeed, kSaltColor));
    return c;
}

// Computed at each call without changing startSize, so the curve scales the birth size and does
// not compound. A curve below 0 gives size 0.
float ParticleSystem::GetCurrentSize(const Particle& p) const {
    float s = p.startSize;
    if (sizeOverLifetime.enabled)
        s *= std::max(0.0f, sizeOverLifetime.size.Evaluate(p.normalizedAge(), Hash01(p.randomSeed, kSaltSize)));
    return s;
}

// The index lists only hold while OnParticleTrigger runs, so the result is empty at other times. A
// callback may have shortened the particle list, hence the check on each index.
int ParticleSystem::GetTriggerParticles(ParticleSystemTriggerEventType type, std::vector<Particle>& out) const {
    out.clear();
    if (!inTriggerCallback_) return 0;
    for (int i : triggerIndices_[static_cast<int>(type)])
        if (i < particleCount()) out.push_back(particles_[static_cast<size_t>(i)]);
    return static_cast<int>(out.size());
}

void ParticleSystem::SetTriggerParticles(ParticleSystemTriggerEventType type, const std::vector<Particle>& in) {
    if (!inTriggerCallback_) {
        Log::Once(LogLevel::Warning, "particles:SetTriggerParticles:" + gameObject()->name,
                  "Particle system \"" + gameObject()->name +
                      "\": SetTriggerParticles outside OnParticleTrigger does nothing");
        return;
    }
    // Pairs by position: in[i] overwrites the i-th particle that GetTriggerParticles returned, so
    // a caller must keep the order and kill by setting remainingLifetime to 0, not by erasing
    // entries. Surplus entries are ignored.
    const std::vector<int>& idx = triggerIndices_[static_cast<int>(type)];
    for (size_t i = 0; i < in.size() && i < idx.size(); ++i)
        if (idx[i] < particleCount()) particles_[static_cast<size_t>(idx[i])] = in[i];
}

void ParticleSystem::Advance(float dt) {
    dt = std::max(0.0f, dt);
    // A stopped system is still simulated until its particles die; only emission depends on
    // playing_.
    if (playing_ || !particles_.empty()) {
        Simulate(dt);
        if (playing_) AdvanceEmission(dt);
        if (trigger.enabled && !particles_.empty()) RunTriggers();
    }
    // Must follow AdvanceEmission, which measures this step's movement from the old value.
    lastEmitterPosition_ = transform()->position();
    FinishIfDone();
}

Vector3 ParticleSystem::Gravity() const {
    if (main.gravityModifier == 0) return {};
    Vector3 g = Vector3(Physics::gravity()) * main.gravityModifier;
    // Local particles need gravity in the object's axes to fall straight down in the world: on an
    // object turned 90 degrees counter-clockwise, world (0, -1) is local (-1, 0).
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local) g = transform()->InverseTransformDirection(g);
    return g;
}

void ParticleSystem::Simulate(float dt) {
    if (particles_.empty()) return;
    Vector3 g = Gravity();
    Transform* t = transform();
    bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const VelocityOverLifetimeModule& vol = velocityOverLifetime;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // The dead are skipped here and erased together after the loop, so the list does not
        // change during iteration.
        if (p.remainingLifetime <= 0) continue;
        float age = p.normalizedAge();
        p.velocity += g * dt;
        // Gravity builds up in p.velocity, but the module's velocity goes only into this copy.
        // Stored, it would be added again each step and act as an acceleration.
        Vector3 v = p.velocity;
        if (vol.enabled) {
            // One value serves all three axes, so a particle sits at the same place between the
            // two ends of x, y and z.
            float r = Hash01(p.randomSeed, kSaltVelocity);
            Vector3 extra{vol.x.Evaluate(age, r), vol.y.Evaluate(age, r), vol.z.Evaluate(age, r)};
            bool volLocal = vol.space == ParticleSystemSimulationSpace::Local;
            // Brings the extra velocity into the space that positions are kept in; when both
            // spaces match it is used as it is.
            if (volLocal && !local) extra = t->TransformDirection(extra);
            if (!volLocal && local) extra = t->InverseTransformDirection(extra);
            v += extra;
        }
        p.position += v * dt;
        float spin = p.angularVelocity;
        if (rotationOverLifetime.enabled)
            spin += rotationOverLifetime.angularVelocity.Evaluate(age, Hash01(p.randomSeed, kSaltRotation));
        p.rotation += spin * dt;
    }
    RemoveDead();
}

// Counts first and creates last: the step is cut into pieces at cycle ends, each with a number of
// particles, and only the total tells how to spread them along the emitter's path.
void ParticleSystem::AdvanceEmission(float dt) {
    float left = dt;
    if (delayLeft_ > 0) {
        if (left < delayLeft_) {
            delayLeft_ -= left;
            return;
        }
        // Time beyond the delay goes to emission: 0.1 s of delay in a 0.25 s step leaves 0.15 s.
        left -= delayLeft_;
        delayLeft_ = 0;
    }
    if (cycleEnded_) return;
    float duration = Duration();
    Vector3 now = transform()->position();
    Vector3 moved = now - lastEmitterPosition_;

    // The step may cross the end of one or more cycles: emission is counted cycle piece by piece.
    struct Piece {
        int count;
        // Place in the cycle, 0 to 1, at which the start values are read.
        float cycle01;
    };
    std::vector<Piece> pieces;
    if (emission.enabled) {
        float d = moved.magnitude();
        if (d > 0) distanceCarry_ += std::max(0.0f, emission.rateOverDistance.EvaluateRandom(time_ / duration)) * d;
    }
    // The burst list may change size during play; added bursts begin with no repeats done.
    if (burstCycles_.size() != emission.bursts.size()) burstCycles_.resize(emission.bursts.size(), 0);
    // Bounds the work of a huge step: at the shortest duration, 10000 passes cover about 500 s,
    // and time beyond that is dropped.
    int guard = 0;
    while (left > 0 && !cycleEnded_ && guard++ < 10000) {
        // With duration 5, time_ 4.9 and 0.3 s left, the first pass covers 0.1 s and the next
        // takes 0.2 s of the new cycle.
        float end = std::min(time_ + left, duration);
        float span = end - time_;
        if (emission.enabled) {
            // The fraction is carried over so that low rates still emit: at 10 a second in steps
            // of 0.04 s the carry goes 0.4, 0.8, 1.2, which emits one and keeps 0.2.
            rateCarry_ += std::max(0.0f, emission.rateOverTime.EvaluateRandom(time_ / duration)) * span;
            int fromRate = static_cast<int>(std::floor(rateCarry_));
            rateCarry_ -= static_cast<float>(fromRate);
            if (fromRate > 0) pieces.push_back({fromRate, time_ / duration});
            for (size_t i = 0; i < emission.bursts.size(); ++i) {
                const ParticleBurst& b = emission.bursts[i];
                // The minimum keeps the loop finite for bursts whose cycles are 0 or less, which
                // only the cycle's end stops.
                float interval = std::max(b.interval, kMinBurstInterval);
                int& done = burstCycles_[i];
                while (b.cycles <= 0 || done < b.cycles) {
                    float at = b.time + static_cast<float>(done) * interval;
                    // The end is exclusive: a repeat due exactly at `end` waits for the next pass,
                    // and one due at or after the duration does not fire. The counter, not the
                    // time, prevents a repeat from firing twice.
                    if (at >= end || at >= duration) break;
                    ++done;
                    int n = static_cast<int>(std::lround(b.count.EvaluateRandom(std::max(at, 0.0f) / duration)));
                    if (n > 0) pieces.push_back({n, std::max(at, 0.0f) / duration});
                }
            }
        }
        left -= span;
        time_ = end;
        if (time_ >= duration) {
            if (main.looping) {
                time_ = 0;
                std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
            } else {
                // playing_ stays set, so FinishIfDone can tell this natural end from a call to
                // Stop.
                cycleEnded_ = true;
            }
        }
    }
    int fromDistance = static_cast<int>(std::floor(distanceCarry_));
    distanceCarry_ -= static_cast<float>(fromDistance);
    if (fromDistance > 0) pieces.push_back({fromDistance, time_ / duration});

    int total = 0;
    for (auto& p : pieces) total += p.count;
    // Born along the way the emitter went this step (world space), the last where it is now.
    bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    int k = 0;
    for (auto& p : pieces)
        for (int i = 0; i < p.count; ++i, ++k) {
            // The rest is dropped, not postponed: the carries and burst counters have already been
            // charged for it.
            if (particleCount() >= main.maxParticles) return;
            // With a move of 4 units and 4 particles the shifts are -3, -2, -1 and 0 along the
            // path. Local particles follow the object and need none.
            Vector3 shift = world && total > 0 ? moved * -(1.0f - float(k + 1) / float(total)) : Vector3{};
            EmitOne(p.cycle01, shift);
        }
}

void ParticleSystem::EmitOne(float t, Vector3 shift) {
    if (particleCount() >= main.maxParticles) return;
    Particle p;
    p.randomSeed = Random::NextUInt();
    ShapeSample s = SampleParticleShape(shape);
    float speed = main.startSpeed.EvaluateRandom(t);
    Transform* tr = transform();
    // World particles are converted once, at birth, so later moves of the object leave them alone.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = tr->TransformPoint(s.position) + shift;
        p.velocity = tr->TransformDirection(s.direction) * speed;
    } else {
        p.position = s.position;
        p.velocity = s.direction * speed;
    }
    p.startLifetime = p.remainingLifetime = main.startLifetime.EvaluateRandom(t);
    p.startSize = std::max(0.0f, main.startSize.EvaluateRandom(t));
    p.rotation = main.startRotation.EvaluateRandom(t);
    p.startColor = ToColor32(main.startColor.EvaluateRandom(t));
    if (textureSheetAnimation.enabled) {
        int n = textureSheetAnimation.frameCount();
        float f = textureSheetAnimation.startFrame.EvaluateRandom(t);
        // A draw of exactly 4 from [0, 4] over four frames is brought back to frame 3.
        p.frame = std::clamp(static_cast<int>(std::floor(f)), 0, n - 1);
    }
    particles_.push_back(p);
}

// Sorts each particle into event lists, runs the callbacks, then applies the kills. Nothing is
// erased before the end, because the lists hold indices into particles_ that erasing would shift.
void ParticleSystem::RunTriggers() {
    struct Slot {
        Collider* collider;
        Bounds bounds;
        DepthRange depth;
        uint32_t bit;
    };
    std::vector<Slot> slots;
    int n = std::min(trigger.colliderCount(), TriggerModule::kMaxColliders);
    for (int i = 0; i < n; ++i) {
        Collider* c = trigger.GetCollider(i);
        // A skipped slot leaves its bit unset, so a particle that was inside this collider now
        // counts as having left it.
        if (!c || !c->isActiveAndEnabled() || c->IsPendingDestroy() || c->gameObject()->IsPendingDestroy()) continue;
        // The bit follows the slot number, not the place in `slots`, so masks stay comparable
        // between steps when other slots are skipped.
        slots.push_back({c, c->bounds(), c->depthRange(), 1u << i});
    }
    for (auto& list : triggerIndices_) list.clear();
    std::vector<int> kills;
    for (int k = 0; k < particleCount(); ++k) {
        Particle& p = particles_[static_cast<size_t>(k)];
        Vector3 w = WorldPosition(p);
        uint32_t mask = 0;
        for (const Slot& s : slots) {
            Vector3 mn = s.bounds.min(), mx = s.bounds.max();
            // The box and depth tests spare most distant particles the exact shape test.
            if (w.x < mn.x || w.x > mx.x || w.y < mn.y || w.y > mx.y || !s.depth.Contains(w.z)) continue;
            if (s.collider->OverlapPoint({w.x, w.y})) mask |= s.bit;
        }
        // Old mask 110 and new mask 011 give entered 001 and exited 100: one step can raise both
        // Enter and Exit.
        uint32_t entered = mask & ~p.triggerMask, exited = p.triggerMask & ~mask;
        p.triggerMask = mask;
        auto note = [&](ParticleSystemTriggerEventType type, bool happened) {
            if (!happened) return;
            ParticleSystemOverlapAction a = trigger.ActionFor(type);
            if (a == ParticleSystemOverlapAction::Kill) kills.push_back(k);
            if (a == ParticleSystemOverlapAction::Callback) triggerIndices_[static_cast<int>(type)].push_back(k);
        };
        // A particle that has just entered is noted as Inside too. It can land in `kills` twice,
        // which merely sets its lifetime to 0 again.
        note(ParticleSystemTriggerEventType::Inside, mask != 0);
        note(ParticleSystemTriggerEventType::Outside, mask == 0);
        note(ParticleSystemTriggerEventType::Enter, entered != 0);
        note(ParticleSystemTriggerEventType::Exit, exited != 0);
    }
    bool report = std::any_of(std::begin(triggerIndices_), std::end(triggerIndices_),
                              [](const std::vector<int>& l) { return !l.empty(); });
    if (report) {
        inTriggerCallback_ = true;
        for (Behaviour* b : GetComponents<Behaviour>())
            if (b->isActiveAndEnabled()) World::SafeCall(b, "OnParticleTrigger", [b] { b->OnParticleTrigger(); });
        inTriggerCallback_ = false;
        for (auto& list : triggerIndices_) list.clear();
    }
    // Kills follow the callbacks, so a particle killed for one event is still reported for
    // another.
    for (int k : kills)
        if (k < particleCount()) particles_[static_cast<size_t>(k)].remainingLifetime = 0;
    RemoveDead();
}

void ParticleSystem::RemoveDead() {
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

// A natural end becomes an owed stop here, so it and Stop share one path, and both wait for the
// last particle to die.
void ParticleSystem::FinishIfDone() {
    if (playing_ && cycleEnded_ && particles_.empty()) {
        playing_ = false;
        cycleEnded_ = false;
        stopPending_ = true;
    }
    if (!stopPending_ || playing_ || !particles_.empty()) return;
    // Cleared before the action so that it runs once for each stop, and so that a callback may
    // call Play or Stop without its new state being overwritten.
    stopPending_ = false;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleSystemStopAction::Destroy: engine::Destroy(gameObject()); break;
        case ParticleSystemStopAction::Callback:
            for (Behaviour* b : GetComponents<Behaviour>())
                if (b->isActiveAndEnabled())
                    World::SafeCall(b, "OnParticleSystemStopped", [b] { b->OnParticleSystemStopped(); });
            break;
    }
}

// Simulates one whole cycle in equal steps of at most about 1/30 s: a duration of 0.05 s gives two
// steps of 0.025 s. Triggers are not tested, and as PlaySelf has just set lastEmitterPosition_, no
// distance emission occurs.
void ParticleSystem::Prewarm() {
    int steps = std::max(1, static_cast<int>(std::ceil(Duration() / kPrewarmStep)));
    float dt = Duration() / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        Simulate(dt);
        AdvanceEmission(dt);
    }
}

}  // namespace engine
