#pragma once
// The application's physics world (a Service; the Physics calls, colliders and bodies use it): one
// Box2D world, the bodies made for rigid bodies and for objects with static colliders, transform
// syncing, the fixed step, trigger and collision callbacks, and queries.
//
// Each fixed step (FramePhase::FixedStep, after FixedUpdate):
//   1. transforms written since the last step move their bodies; changed shapes are rebuilt;
//   2. Box2D steps by Time::fixedDeltaTime() (solid contacts only where depth ranges overlap and the
//      layer matrix allows it);
//   3. moved bodies are written back to their transforms;
//   4. trigger overlaps are found from the broad phase for every pair where one side is a trigger,
//      whatever the body types, and solid contacts are read from Box2D;
//   5. callbacks, in a fixed order: trigger exits, enters, stays, then collision exits, enters, stays,
//      each sorted by the colliders' creation order. Stay comes every step a pair touches, the first
//      included (after its enter).
// A callback reaches the behaviours (active and enabled) on the collider's object and, when it is
// another object, on its body's object. Nothing is sent to or about a collider whose object or
// component is pending destruction; a pair whose collider is destroyed ends without an exit, one whose
// collider is disabled or deactivated ends with an exit to the side still there. Pairs are followed
// only while one side has some behaviour besides colliders and bodies on its object or its body's
// object; a behaviour added to an object that already touches another hears an enter in the next step.
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct PhysicsBodyRecord {
    b2Body* body = nullptr;
    Rigidbody* rigidbody = nullptr;  // null: the static body of one object's own colliders
    GameObject* owner = nullptr;
    std::vector<Collider*> colliders;
    Vector2 xfPos;  // the transform's pose when it last matched the body
    float xfAngle = 0;
    b2Vec2 bodyPos;  // the body's pose then
    float bodyAngle = 0;
    uint64_t xfVersion = 0;    // the transform's world version when xfPos/xfAngle were read
    uint64_t poseVersion = 1;  // changes with xfPos/xfAngle
    bool massDirty = true;
};

class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    static PhysicsWorld& Get();
    static PhysicsWorld* TryGet();

    // Components register while they are active and enabled.
    void Add(Collider* c);
    void Remove(Collider* c);
    void MarkShapeDirty(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    // Pushes the body settings (type, damping, gravity, constraints, mass) to Box2D.
    void ApplySettings(Rigidbody* rb);
    // The body of a registered rigid body, moved to its transform first; null when not simulated.
    b2Body* SyncedBody(Rigidbody* rb);

    void Sync();
    void Step(float dt);

    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    bool queriesHitTriggers = true;

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;
    int CollisionMask(int layer) const { return layer >= 0 && layer < 32 ? matrix_[layer] : 0; }

    // Queries (results in the fixed orders of Physics.h). `plane`: an in-plane ray with that depth filter.
    std::vector<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                    const DepthRange* plane);
    std::vector<Collider*> OverlapShape(const b2Shape& shape, const b2Transform& xf, int layerMask, DepthRange range);
    std::vector<Collider*> OverlapPoint(Vector2 p, int layerMask, DepthRange range);
    Bounds BoundsOf(Collider* c);

    // The behaviours that hear about `c`: on its object, then on its body's object when that is another
    // (kept per collider until either object's components change).
    static const std::vector<Ref<Behaviour>>& Receivers(Collider* c);

    b2World& world() { return world_; }
    size_t bodyCount() const { return records_.size(); }

private:
    class Filter;
    class Listener;
    struct TriggerPair {
        Ref<Collider> a, b;
    };
    struct ContactPair {
        Ref<Collider> a, b;
        Collision forA;  // what A's side learns (B is the other collider)
    };
    using PairKey = std::pair<int, int>;

    PhysicsBodyRecord* FindBodyFor(Collider* c);
    PhysicsBodyRecord* StaticRecordFor(GameObject* go);
    void Attach(Collider* c, PhysicsBodyRecord* r);
    void Detach(Collider* c);
    void DestroyRecord(PhysicsBodyRecord* r);
    void BuildFixtures(Collider* c, PhysicsBodyRecord* r);
    void DestroyFixtures(Collider* c);
    void UpdateMass(PhysicsBodyRecord* r);
    void MatchTransform(PhysicsBodyRecord* r);
    void WriteBack();
    bool Accepts(const Collider* c, int layerMask) const;
    void SortByDepth(std::vector<Collider*>& list) const;

    // Whether anything on the collider's object or its body's object could hear a callback.
    static bool Listens(Collider* c);
    void FindTriggerPairs(std::map<PairKey, TriggerPair>& now);
    void FindContactPairs(std::map<PairKey, ContactPair>& now);
    void DispatchTriggers(std::map<PairKey, TriggerPair>& now);
    void DispatchContacts(std::map<PairKey, ContactPair>& now);

    b2World world_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Listener> listener_;
    int hook_ = 0;
    bool stepping_ = false;
    uint64_t stepCount_ = 0;

    std::vector<Collider*> colliders_;
    std::vector<PhysicsBodyRecord*> records_;  // creation order
    std::unordered_map<Rigidbody*, std::unique_ptr<PhysicsBodyRecord>> bodies_;
    std::unordered_map<GameObject*, Rigidbody*> bodyOwners_;
    std::unordered_map<GameObject*, std::unique_ptr<PhysicsBodyRecord>> statics_;
    bool attachDirty_ = false;
    bool shapesDirty_ = false;
    bool nestedBodies_ = false;  // a rigid body under another one
    uint64_t syncedGeneration_ = 0;
    uint64_t syncedHierarchy_ = 0;

    int matrix_[32];
    std::map<PairKey, TriggerPair> triggers_;
    std::map<PairKey, ContactPair> contacts_;
    struct Impact {
        const b2Fixture* a;  // the contact's fixtures (a contact's memory may be reused within a step)
        const b2Fixture* b;
        b2Vec2 velocity;  // B's minus A's
    };
    std::unordered_map<const b2Contact*, Impact> impactVelocity_;
};

}  // namespace engine
