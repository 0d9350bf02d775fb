#pragma once
// One of the goal's two trigger colliders: a ball entering the top one arms the goal, entering the bottom
// one scores if the goal was armed (BouncyBallBox).
//   { "type": "GoalTrigger", "bottom": true }   (beside a trigger collider)
#include "engine/object/Behaviour.h"

namespace nookery {

class BallInput;

class GoalTrigger : public engine::Behaviour {
    ENGINE_OBJECT(GoalTrigger, engine::Behaviour)
public:
    bool bottom = false;
    template <class V>
    void Fields(V& v) {
        v("bottom", bottom);
    }

    void OnTriggerEnter(engine::Collider* other) override;

    // The ball a collider belongs to (on its object or its body's), or none.
    static BallInput* BallOf(engine::Collider* collider);
};

}  // namespace nookery
