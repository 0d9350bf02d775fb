/*
 * Takes a straw from its release to its end. DropStraw sets the dropping flag, lets the body fall
 * and starts the timer that removes the straw. The first trigger contact reported after that
 * clears the flag, and only a fruit met there is combined. The straw box calls OnPointerDown and
 * DropStraw directly, so both must work without a press on the straw itself.
 */
#include "src/minigames/kitchen/FruitAnimalsStraw.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/ObjectMovement.h"
#include "src/minigames/kitchen/FruitAnimalFruit.h"

namespace nookery {
ENGINE_REGISTER(FruitAnimalsStraw)

void FruitAnimalsStraw::Awake() { rigidbody = gameObject()->GetComponent<engine::Rigidbody>(); }

void FruitAnimalsStraw::Start() {
    PickUpDragObject::Start();
    originalPosition = transform()->position();
}

void FruitAnimalsStraw::OnPointerDown(engine::ui::PointerEventData& eventData) {
    PickUpDragObject::OnPointerDown(eventData);
    StopAllRoutines();  // taken again before it went: it stays
}

void FruitAnimalsStraw::OnPointerUp(engine::ui::PointerEventData& eventData) {
    PickUpDragObject::OnPointerUp(eventData);
    if (auto* mover = ObjectMovement::IfAvailable()) mover->SetHeldObject(nullptr);
    DropStraw();
}

void FruitAnimalsStraw::DropStraw() {
    dropping = true;
    if (rigidbody) {
        // A kinematic body ignores gravity, so both switches are needed for the fall.
        rigidbody->SetIsKinematic(false);
        rigidbody->SetUseGravity(true);
    }
    StartRoutine(DelayDestroy());
}

engine::Routine FruitAnimalsStraw::DelayDestroy() {
    co_await engine::RealSeconds{kLifeAfterDrop};
    engine::Destroy(gameObject());
}

// Stay rather than enter, because a straw released over a fruit already overlaps it and would get
// no new enter event. While the straw is held the flag is false and contacts do nothing.
void FruitAnimalsStraw::OnTriggerStay(engine::Collider* other) {
    if (dropping && other) {
        if (auto* fruit = other->gameObject()->GetComponent<FruitAnimalFruit>()) {
            // Cleared before the call, so a second fruit touched in the same step cannot be
            // combined too.
            dropping = false;
            fruit->MakeCombination();
            engine::Destroy(gameObject());
            return;
        }
    }
    dropping = false;  // only the first touch after a release counts
}

}  // namespace nookery
