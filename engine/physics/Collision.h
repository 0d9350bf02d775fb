#pragma once
// What a behaviour learns about a solid contact (OnCollisionEnter/Stay/Exit).
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector2 point;       // world position
    Vector2 normal;      // points from the other collider towards this one (the push on this object)
    float separation = 0;  // negative when the shapes overlap
};

struct Collision {
    Ref<Collider> collider;         // the other collider
    Ref<Collider> otherCollider;    // this side's collider (on the receiving object or its children)
    Ref<Rigidbody> rigidbody;       // the other collider's body; null when it is static
    Ref<Rigidbody> otherRigidbody;  // this side's body
    Vector2 relativeVelocity;       // the other side's velocity minus this side's at the contact, before
                                    // the step resolved it (on enter: the speed of the impact)
    std::vector<ContactPoint> contacts;    // empty on exit

    // The other collider's own object (a collider on a child reports the child).
    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
