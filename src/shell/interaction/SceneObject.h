#pragma once
// The base of every interactive room object: the object's solid collider and its trigger collider, which
// other components switch off and on and measure.
//
//   { "type": "MoveableObject", "thisCollider": "#12/CircleCollider", "thisTrigger": "#12/BoxCollider" }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

namespace nookery {

class SceneObject : public engine::Behaviour {
    ENGINE_OBJECT(SceneObject, engine::Behaviour)
public:
    engine::Ref<engine::Collider> thisCollider;
    engine::Ref<engine::Collider> thisTrigger;
    template <class V>
    void Fields(V& v) {
        v("thisCollider", thisCollider);
        v("thisTrigger", thisTrigger);
    }
};

}  // namespace nookery
