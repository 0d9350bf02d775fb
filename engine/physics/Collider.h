#pragma once
// Base of the colliders: a flat shape in the object's x-y plane with a depth range along z, a trigger
// flag and a material. A collider belongs to the nearest enabled Rigidbody on its object or its
// parents; without one it is static. Two colliders touch only where their depth ranges overlap: the
// range is the object's world z plus or minus half of `depth` (scaled by the object's z scale), so an
// object carried at z -10 passes over the room's objects at z 0. A depth of 0 or less spans all depths.
//
// Trigger enter/stay/exit and collision enter/stay/exit reach the behaviours on the collider's object
// and on its body's object (see PhysicsWorld.h for the rules).
#include "engine/reflect/FieldRange.h"
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class b2Fixture;

namespace engine {

class Rigidbody;
struct PhysicsBodyRecord;

// Surface of a collider. Box2D mixes two materials as sqrt(frictionA * frictionB) and the larger
// bounciness.
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;  // 0: no bounce, 1: full bounce
    template <class V>
    void Fields(V& v) {
        v("friction", friction);
        v("bounciness", bounciness);
    }
    bool operator==(const PhysicsMaterial&) const = default;
};

struct DepthRange {
    float min = -std::numeric_limits<float>::infinity();
    float max = std::numeric_limits<float>::infinity();
    bool Overlaps(const DepthRange& o) const { return min <= o.max && o.min <= max; }
    bool Contains(float z) const { return min <= z && z <= max; }
};

// One piece of a collider's outline in its object's local plane (offset applied, transform not).
struct ColliderShape {
    enum class Kind { Polygon, Circle, Edges };
    Kind kind = Kind::Polygon;
    std::vector<Vector2> points;  // a convex polygon (at most 8 corners), or an open polyline of edges
    Vector2 center;               // circles
    float radius = 0;
};

class Collider : public Behaviour {
    ENGINE_OBJECT(Collider, Behaviour)
public:
    template <class V>
    void Fields(V& v) {
        v("offset", offset_, FieldRange::Coordinate());
        v("isTrigger", isTrigger_);
        v("depth", depth_, FieldRange::Between(-FieldRange::kWorldUnits, FieldRange::kWorldUnits));
        v("material", material_);
    }
    ~Collider() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    float depth() const { return depth_; }
    void SetDepth(float depth);
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);

    // The body this collider moves with (null when static or not enabled).
    Rigidbody* attachedRigidbody() const;
    // The world depth range now.
    DepthRange depthRange() const;
    // World box around the shape (z: the depth range; 0 when it spans all depths); empty when disabled.
    Bounds bounds() const;
    // Whether the world point lies inside the shape (edges never contain a point).
    bool OverlapPoint(Vector2 point) const;

    // The collider's outline pieces, in its object's local plane.
    virtual void GetShapes(std::vector<ColliderShape>& out) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this after changing what GetShapes returns.
    void ShapeChanged();
    // One log line naming the object, until the shape changes again.
    void ReportShapeProblem(const std::string& what) const;

private:
    friend class PhysicsWorld;
    Vector2 offset_;
    bool isTrigger_ = false;
    float depth_ = 1.0f;
    PhysicsMaterial material_;

    // Run-time state kept by the physics world.
    PhysicsBodyRecord* body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    float rel_[6] = {};  // collider plane -> body frame, when the fixtures were made
    bool shapeDirty_ = true;
    bool registered_ = false;
    DepthRange depthCache_;
    float zCache_ = 0;
    uint64_t syncedVersion_ = 0;      // its transform's world version when rel_ and the depth were checked
    uint64_t syncedPoseVersion_ = 0;  // its body's pose version then
    const PhysicsBodyRecord* syncedBody_ = nullptr;
    mutable bool shapeReported_ = false;
    // The behaviours that hear this collider's callbacks, kept until a component is added to or removed
    // from its object or its body's object, or it moves to another body.
    std::vector<Ref<Behaviour>> receivers_;
    uint64_t receiversOwnVersion_ = 0;
    const GameObject* receiversBodyObject_ = nullptr;
    uint64_t receiversBodyVersion_ = 0;
};

}  // namespace engine
