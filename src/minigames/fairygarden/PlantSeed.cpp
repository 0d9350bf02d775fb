/*
 * Handles a draggable seed: Start records its home position, and a drop close enough to the pot
 * plants it and swaps its kind through the spawner. Near or far, a drop ends with the seed back
 * home.
 */
#include "src/minigames/fairygarden/PlantSeed.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/fairygarden/FlowerPotManager.h"
#include "src/minigames/fairygarden/PlantSeedSpawner.h"

namespace nookery {
ENGINE_REGISTER(PlantSeed)

// The base start too: a seed let go must return to its own sorting order, not 0 (behind the table).
void PlantSeed::Start() {
    PickUpDragObject::Start();
    originalPosition = transform()->position();
}

void PlantSeed::OnDrop() {
    PickUpDragObject::OnDrop();
    FlowerPotManager* pot = FlowerPotManager::Instance();
    if (pot && (transform()->position() - pot->transform()->position()).magnitude() < pot->MaxDistanceToDropOnFlowerPot) {
        // The pot gets the seed while it still carries the kind that was dropped; SetAsNewSeed
        // then overwrites it.
        pot->PlantSeed(this);
        SetAsNewSeed();
    }
    ResetPosition();
}

void PlantSeed::SetAsNewSeed() {
    PlantSeedSpawner* spawner = PlantSeedSpawner::Instance();
    if (!spawner) return;
    currentPlantSeedParams = spawner->GetRandomPlantSeed(currentPlantSeedParams);
    if (thisSeedRenderer) thisSeedRenderer->sprite = currentPlantSeedParams.seedSprite;
}

void PlantSeed::ResetPosition() { transform()->SetPosition(originalPosition); }

}  // namespace nookery
