/*
 * Looks up the other side's object and transform through the collider reference on each call,
 * storing neither.
 */
#include "engine/physics/Collision.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* Collision::gameObject() const {
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    // One fetch serves both the null test and the call; a null reference gives a null transform.
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

}  // namespace engine
