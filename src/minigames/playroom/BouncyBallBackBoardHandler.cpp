/*
 * Passes every collision to the score board as a penalty, after sending a loose ball home.
 */
#include "src/minigames/playroom/BouncyBallBackBoardHandler.h"

#include "engine/physics/Collision.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/ObjectMovement.h"
#include "src/minigames/playroom/BallInput.h"
#include "src/minigames/playroom/BouncyBallBox.h"
#include "src/minigames/playroom/GoalTrigger.h"

namespace nookery {
ENGINE_REGISTER(BouncyBallBackBoardHandler)

void BouncyBallBackBoardHandler::OnCollisionEnter(const engine::Collision& collision) {
    BallInput* ball = GoalTrigger::BallOf(collision.collider.get());
    ObjectMovement* mover = ObjectMovement::IfAvailable();
    // ResetBall moves the ball, so one still in the hand is left alone. Without a mover no ball
    // counts as held.
    if (ball && !(mover && mover->HeldObject() == ball)) ball->ResetBall();
    if (BouncyBallBox* box = BouncyBallBox::Instance()) box->Penalty();
}

}  // namespace nookery
