/*
 * Decides what a dropped watering can does. If its bounds meet the pot's, the pot's seed is told
 * to grow and the can pours, then goes back after a wait; otherwise it goes back at once. Both
 * ways end at the position Start recorded.
 */
#include "src/minigames/fairygarden/GrowPlantsWateringCan.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/fairygarden/FlowerPotManager.h"

namespace nookery {
ENGINE_REGISTER(GrowPlantsWateringCan)

// The base start too: the can let go must return to its own sorting order.
void GrowPlantsWateringCan::Start() {
    PickUpDragObject::Start();
    originalPosition = transform()->position();
}

void GrowPlantsWateringCan::OnDrop() {
    // The base handles the drop first, so a position set below is the last word.
    PickUpDragObject::OnDrop();
    if (waterCanColliderForDrop && potColliderForDrop &&
        waterCanColliderForDrop->bounds().Intersects(potColliderForDrop->bounds())) {
        if (FlowerPotManager* pot = FlowerPotManager::Instance()) pot->GrowSeed();
        PourWater();
    } else {
        ResetPosition();
    }
}

void GrowPlantsWateringCan::ResetPosition() { transform()->SetPosition(originalPosition); }

void GrowPlantsWateringCan::PourWater() {
    if (animator) animator->SetTrigger("PourWater");
    if (waterParticle) waterParticle->Play();
    StartRoutine(BackAfterPouring());
}

engine::Routine GrowPlantsWateringCan::BackAfterPouring() {
    // The can stays over the pot for kPourTime, 1.2 s, before it returns.
    co_await engine::Seconds{kPourTime};
    ResetPosition();
}

}  // namespace nookery
