/*
 * Turns the finger's last movement into a throw. Each drag frame stores the pointer position, and
 * the release measures from there, scales and caps the result and puts it on the body. OnDrop then
 * carries that velocity through the switch to a freely moving body.
 */
#include "src/minigames/playroom/BallInput.h"

#include <limits>

#include "engine/input/Input.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/playroom/BouncyBallBall.h"
#include "src/minigames/playroom/BouncyBallSettingsHandler.h"

namespace nookery {
ENGINE_REGISTER(BallInput)

namespace {
engine::Vector3 Pointer() {
    engine::Vector2 p = engine::Input::mousePosition();
    return {p.x, p.y, 0};
}
}  // namespace

void BallInput::Start() {
    PickUpDragObject::Start();
    originalPosition = transform()->position();
    bouncyBall = gameObject()->GetComponent<BouncyBallBall>();
    if (Minigame* minigame = Minigame::Instance()) minigameCamera = minigame->MinigameCamera();
    ballCollider = thisCollider;
    lastMousePosition = Pointer();
}

engine::Vector2 BallInput::ThrowVelocity(engine::Vector2 delta, float maxSpeed) {
    // A movement of (30, 40) becomes (36, 48), which is 60 long; with a maxSpeed of 30 it is cut
    // to (18, 24), keeping its direction.
    engine::Vector2 d = delta * kThrowScale;
    if (d.magnitude() > maxSpeed) d = d.normalized() * maxSpeed;
    return d;
}

void BallInput::OnDragHook() {
    lastMousePosition = Pointer();
    PickUpDragObject::OnDragHook();
}

void BallInput::OnPointerUp(engine::ui::PointerEventData& eventData) {
    engine::Vector3 now = Pointer();
    BouncyBallSettingsHandler* handler = BouncyBallSettingsHandler::Instance();
    // Without a handler the limit is infinite, so the throw is never cut.
    float maxSpeed = handler ? handler->MaxSpeed : std::numeric_limits<float>::infinity();
    engine::Vector2 v = ThrowVelocity({now.x - lastMousePosition.x, now.y - lastMousePosition.y}, maxSpeed);
    // Set before the base class handles the release, so a drop that follows finds the throw on the
    // body.
    if (engine::Rigidbody* body = GetRigidbody()) body->SetVelocity(v);
    PickUpDragObject::OnPointerUp(eventData);
}

void BallInput::OnDrop() {
    engine::Rigidbody* body = GetRigidbody();
    // Read first, since the base drop and the kinematic switch may change it.
    engine::Vector2 v = body ? body->velocity() : engine::Vector2{};
    PickUpDragObject::OnDrop();
    if (body) {
        body->SetIsKinematic(false);
        body->SetVelocity(v);  // the throw survives the change of body type
    }
}

void BallInput::ResetBall() {
    if (engine::Rigidbody* body = GetRigidbody()) {
        // Held kinematic while it is moved; SetUpBall frees it again. The kind must change before
        // SetUpBall, which applies whatever kind is current.
        body->SetIsKinematic(true);
        body->SetVelocity({0, 0});
    }
    transform()->SetPosition(originalPosition);
    if (BouncyBallBall* ball = bouncyBall.get()) {
        ball->ChangeCurrentBall();
        ball->SetUpBall();
    }
}

}  // namespace nookery
