/*
 * Carries the one held piece under the pointer each frame. PickUpDragObject sets heldObject on a
 * pick-up and clears it in its own OnDrop, while DropObject ends the hold from this side; with
 * nothing held, Update does nothing.
 */
#include "src/minigames/framework/ObjectMovement.h"

#include "engine/input/Input.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/PickUpDragObject.h"

namespace nookery {
ENGINE_REGISTER(ObjectMovement)

void ObjectMovement::Awake() {
    Singleton<ObjectMovement>::Awake();
    if (engine::GameObject* cam = engine::GameObject::FindWithTag("MinigameCamera"))
        minigameCamera = cam->GetComponent<engine::Camera>();
}

void ObjectMovement::Update() {
    if (heldObject) MoveObject();
}

void ObjectMovement::MoveObject() {
    PickUpDragObject* piece = heldObject.get();
    if (!piece || !minigameCamera) return;
    engine::Vector2 pointer = engine::Input::mousePosition();
    // Distance along z from the camera to the plane z 0: a camera at z -10 gives a depth of 10.
    float depth = -minigameCamera->transform()->position().z;
    engine::Vector3 world = minigameCamera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
    // Kinematic and without velocity, the body follows the position set below instead of being
    // driven by gravity and forces.
    if (engine::Rigidbody* body = piece->GetRigidbody()) {
        body->SetVelocity({0, 0});
        body->SetIsKinematic(true);
    }
    if (piece->pickedUpSortingOrder > 0 && piece->spriteRenderer)
        piece->spriteRenderer->sortingOrder = piece->pickedUpSortingOrder;
    engine::Vector3 p = piece->transform()->position();
    piece->transform()->SetPosition({world.x, world.y, p.z});
}

void ObjectMovement::DropObject() {
    PickUpDragObject* piece = heldObject.get();
    if (!piece) return;
    // Body and state are changed before heldObject is cleared; from then on Update no longer moves
    // the piece.
    if (engine::Rigidbody* body = piece->GetRigidbody()) body->SetIsKinematic(false);
    piece->SetState(InteractionState::Dropped);
    heldObject = nullptr;
}

}  // namespace nookery
