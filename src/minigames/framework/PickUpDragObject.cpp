/*
 * Turns presses on a piece into a hold that ObjectMovement carries out. Pointer down picks the
 * piece up, Update repeats the pick-up while the button stays down, and pointer up drops it. The
 * piece does not move itself here; it registers as the held object and keeps its state and sorting
 * order.
 */
#include "src/minigames/framework/PickUpDragObject.h"

#include "engine/input/Input.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/ObjectMovement.h"
#include "src/shell/input/InputExtension.h"

namespace nookery {
ENGINE_REGISTER(PickUpDragObject)

engine::Rigidbody* PickUpDragObject::GetRigidbody() {
    // Looked up on first use and then kept. A piece without a body gets null, which ObjectMovement
    // checks for.
    if (!rigidBody_) rigidBody_ = gameObject()->GetComponent<engine::Rigidbody>();
    return rigidBody_.get();
}

void PickUpDragObject::Start() {
    if (!thisCollider) thisCollider = gameObject()->GetComponent<engine::Collider>();
    if (!thisCollider) thisCollider = gameObject()->GetComponentInChildren<engine::Collider>();
    if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    // Remembered because ObjectMovement overwrites the order while the piece is held; OnDrop puts
    // this value back.
    if (spriteRenderer) defaultSortingOrder = spriteRenderer->sortingOrder;
}

void PickUpDragObject::OnPointerDown(engine::ui::PointerEventData&) {
    if (InputExtension::PointerOverBoxDelivery()) return;
    pressed_ = true;
    OnPickUp();
}

void PickUpDragObject::OnPointerUp(engine::ui::PointerEventData&) {
    if (InputExtension::PointerOverBoxDelivery()) return;
    pressed_ = false;
    OnDrop();
}

void PickUpDragObject::Update() {
    if (!pressed_) return;
    if (!engine::Input::GetMouseButton(0)) {
        pressed_ = false;
        return;
    }
    OnDragHook();
}

// Picking up again each frame lets allowDragging take effect in the middle of a press. It also
// retakes a hold that DropObject ended while the finger is down, unless allowDragging is off.
void PickUpDragObject::OnDragHook() { OnPickUp(); }

void PickUpDragObject::OnClickUp() { OnPickUp(); }

void PickUpDragObject::OnPickUp() {
    if (!allowDragging) return;
    if (auto* mover = ObjectMovement::Instance()) mover->SetHeldObject(this);
    state_ = InteractionState::Moving;
}

void PickUpDragObject::OnDrop() {
    // Same condition as the change in ObjectMovement, so a piece that never had its order raised
    // is not reset.
    if (pickedUpSortingOrder > 0 && spriteRenderer) spriteRenderer->sortingOrder = defaultSortingOrder;
    if (auto* mover = ObjectMovement::IfAvailable()) mover->SetHeldObject(nullptr);
    state_ = InteractionState::Dropped;
}

}  // namespace nookery
