#pragma once
// The ball as a drag piece: it follows the finger and, let go, flies off with the finger's last movement
// (in screen pixels, times 1.2, at most the handler's MaxSpeed). ResetBall puts it back on its spot as a new
// kind of ball.
//   { "type": "BallInput", "pickedUpSortingOrder": 30 }   (with a Rigidbody, a collider, a BouncyBallBall)
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "src/minigames/framework/PickUpDragObject.h"

namespace nookery {

class BouncyBallBall;

class BallInput : public PickUpDragObject {
    ENGINE_OBJECT(BallInput, PickUpDragObject)
public:
    template <class V>
    void Fields(V&) {}

    static constexpr float kThrowScale = 1.2f;

    engine::Vector3 lastMousePosition;  // screen pixels, as of the last drag frame
    engine::Vector3 originalPosition;
    engine::Ref<BouncyBallBall> bouncyBall;
    engine::Ref<engine::Camera> minigameCamera;
    engine::Ref<engine::Collider> ballCollider;

    void Start() override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnDragHook() override;
    void OnDrop() override;
    // Back on its spot, still, as a new kind of ball.
    void ResetBall();

    // The throw for a finger that moved by `delta` pixels in its last frame.
    static engine::Vector2 ThrowVelocity(engine::Vector2 delta, float maxSpeed);
};

}  // namespace nookery
