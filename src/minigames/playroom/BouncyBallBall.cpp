/*
 * Gives a ball its kind and puts that kind on its sprite, collider, body and scale. Choosing and
 * applying are separate steps: Start and ChangeCurrentBall only fill currentSettings, and nothing
 * shows until SetUpBall runs. hasSettings stays false until a first kind is found, which keeps
 * default values from being applied.
 */
#include "src/minigames/playroom/BouncyBallBall.h"

#include "engine/physics/Collision.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/playroom/BouncyBallSettingsHandler.h"

namespace nookery {
ENGINE_REGISTER(BouncyBallBall)

void BouncyBallBall::Start() {
    spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    rigidbody = gameObject()->GetComponent<engine::Rigidbody>();
    collider = gameObject()->GetComponent<engine::Collider>();
    BouncyBallSettingsHandler* handler = BouncyBallSettingsHandler::Instance();
    BouncyBallSettings* kind = nullptr;
    // Without a handler no kind is chosen, and the ball keeps the look and size the scene gave it.
    if (handler) kind = StartWithRandomBall ? handler->GetRandomBall() : handler->GetSpecificBall(initialBallType);
    if (kind) {
        currentSettings = *kind;
        hasSettings = true;
    }
    SetUpBall();
}

void BouncyBallBall::ChangeCurrentBall() {
    BouncyBallSettingsHandler* handler = BouncyBallSettingsHandler::Instance();
    if (BouncyBallSettings* kind = handler ? handler->GetRandomBall() : nullptr) {
        currentSettings = *kind;
        hasSettings = true;
    }
}

void BouncyBallBall::SetUpBall() {
    if (hasSettings) {
        // A kind without sprites leaves the previous picture in place.
        if (engine::Sprite* look = currentSettings.GetRandomSprite(); look && spriteRenderer) spriteRenderer->sprite = look;
        if (collider) collider->SetMaterial(currentSettings.physicsMaterial);
        if (rigidbody) rigidbody->SetDrag(currentSettings.Drag);
        transform()->SetLocalScale({currentSettings.BallSize, currentSettings.BallSize, 1});
    }
    // Outside the settings check on purpose: ResetBall leaves the body kinematic, and a ball
    // without a kind must fall again too.
    if (rigidbody) rigidbody->SetIsKinematic(false);
}

void BouncyBallBall::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!hasSettings || !other || !other->CompareTag("Floor")) return;
    BouncyBallSettingsHandler* handler = BouncyBallSettingsHandler::Instance();
    // The sound belongs to the kind but its bank to the handler, so both are needed.
    if (handler) Quillforge::QFAudioManager::Play(currentSettings.bounceSound, handler->audioBankName);
}

}  // namespace nookery
