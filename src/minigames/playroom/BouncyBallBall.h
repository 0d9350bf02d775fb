#pragma once
// The kind and look of a ball in the ball games: a random kind (or the first of `initialBallType`) sets its
// look, size, surface and drag, and it makes the kind's sound when it lands on the floor (tag "Floor").
//   { "type": "BouncyBallBall", "StartWithRandomBall": true }   (with a SpriteRenderer, a Rigidbody, a collider)
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "src/minigames/playroom/BouncyBallSettings.h"

namespace nookery {

class BouncyBallBall : public engine::Behaviour {
    ENGINE_OBJECT(BouncyBallBall, engine::Behaviour)
public:
    BouncyBallType initialBallType = BouncyBallType::BasketBall;
    bool StartWithRandomBall = true;
    template <class V>
    void Fields(V& v) {
        v("initialBallType", initialBallType);
        v("StartWithRandomBall", StartWithRandomBall);
    }

    // The kind in play (a copy of the handler's); none while the scene has no kinds.
    BouncyBallSettings currentSettings;
    bool hasSettings = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Collider> collider;

    void Start() override;
    // A new random kind from the handler (the ball keeps its kind when there is none).
    void ChangeCurrentBall();
    // Look, surface, drag and size of the current kind; the body falls freely again.
    void SetUpBall();
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace nookery
