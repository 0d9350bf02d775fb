#pragma once
// A figure walking past the bathroom's frosted window: it moves sideways and wraps round inside
// `backgroundImage` (by default the first sprite renderer from its grandparent upwards: the window behind
// the figures' holder), and gives its animator `animationTriggerOnAwake` when it is made.
//   { "type": "BathroomSilhouette", "movementDirection": "Right", "movementSpeed": 1.2,
//     "animationTriggerOnAwake": "Walk" }
#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace nookery {

class BathroomSilhouette : public engine::Behaviour {
    ENGINE_OBJECT(BathroomSilhouette, engine::Behaviour)
public:
    enum class MovementDirection { Left = 0, Right = 1 };
    ENGINE_NESTED_ENUM(MovementDirection, Left, Right)

    MovementDirection movementDirection = MovementDirection::Right;
    float movementSpeed = 1;
    engine::Ref<engine::SpriteRenderer> backgroundImage;
    std::string animationTriggerOnAwake;
    engine::Ref<engine::Animator> animator;
    template <class V>
    void Fields(V& v) {
        v("movementDirection", movementDirection);
        v("movementSpeed", movementSpeed);
        v("backgroundImage", backgroundImage);
        v("animationTriggerOnAwake", animationTriggerOnAwake);
        v("animator", animator);
    }

    void Awake() override;
    void Update() override;

    // For scene bindings: a coin toss between the two directions, and a new speed.
    void SetRandomDirection();
    void SetSpeed(float speed) { movementSpeed = speed; }
};

}  // namespace nookery
