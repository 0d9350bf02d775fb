/*
 * Turns a collider entering one of the goal's triggers into a call on the box: BallOf finds the
 * ball, and the bottom flag picks which of the two hits is reported.
 */
#include "src/minigames/playroom/GoalTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/playroom/BallInput.h"
#include "src/minigames/playroom/BouncyBallBox.h"

namespace nookery {
ENGINE_REGISTER(GoalTrigger)

BallInput* GoalTrigger::BallOf(engine::Collider* collider) {
    if (!collider) return nullptr;
    if (auto* ball = collider->gameObject()->GetComponent<BallInput>()) return ball;
    // The collider may sit on another object than the ball component, such as a child shape, so
    // the object of its body is tried next.
    if (engine::Rigidbody* body = collider->attachedRigidbody()) return body->gameObject()->GetComponent<BallInput>();
    return nullptr;
}

void GoalTrigger::OnTriggerEnter(engine::Collider* other) {
    BallInput* ball = BallOf(other);
    BouncyBallBox* box = BouncyBallBox::Instance();
    if (!ball || !box) return;
    if (bottom)
        box->HitBottomTrigger(ball);
    else
        box->HitTopTrigger();
}

}  // namespace nookery
