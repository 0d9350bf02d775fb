#pragma once
// The penalty surface behind the goal: whatever hits it costs a point and starts the goals in a row again;
// a ball that hits it (not one in the hand) goes back to its spot.
//   { "type": "BouncyBallBackBoardHandler" }   (beside a solid collider)
#include "engine/object/Behaviour.h"

namespace nookery {

class BouncyBallBackBoardHandler : public engine::Behaviour {
    ENGINE_OBJECT(BouncyBallBackBoardHandler, engine::Behaviour)
public:
    template <class V>
    void Fields(V&) {}

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace nookery
