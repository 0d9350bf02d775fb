/*
 * Turns a fruit dropped over the straws into its animal. OnDrop tests the fruit's box at the drop
 * point, shows the animal and tells the manager, then puts the fruit back where Start found it.
 */
#include "src/minigames/kitchen/FruitAnimalFruit.h"

#include "engine/physics/Physics.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/kitchen/FruitAnimalsManager.h"

namespace nookery {
ENGINE_REGISTER(FruitAnimalFruit)

void FruitAnimalFruit::Start() {
    PickUpDragObject::Start();
    // Stays null under any other minigame; the animal then still shows, but isn't moved to a
    // holder.
    fruitAnimalsManager = dynamic_cast<FruitAnimalsManager*>(Minigame::IfAvailable());
    originalPosition = transform()->position();
}

void FruitAnimalFruit::OnDrop() {
    PickUpDragObject::OnDrop();
    // Tested before the position is reset, or the box would be the one at the resting place.
    if (CheckIfStrawsBehindCollider()) MakeCombination();
    ResetPositionOfThis();
}

bool FruitAnimalFruit::CheckIfStrawsBehindCollider() {
    if (!thisCollider) return false;
    engine::Bounds b = thisCollider->bounds();
    // The fruit's box swept from its middle away from the camera, with no end.
    float from = b.extents.z > 0 ? b.min().z : -engine::Physics::Infinity;
    // A box centred at z 2 with a half depth of 0.5 starts the search at 1.5; a flat box searches
    // the whole depth. The match is by object name, so renaming "Straws" in the scene breaks it.
    for (engine::Collider* hit : engine::Physics::OverlapBoxAll({b.center.x, b.center.y}, {b.size().x, b.size().y}, 0,
                                                                engine::Physics::AllLayers, from))
        if (hit && hit->gameObject()->name == "Straws") return true;
    return false;
}

void FruitAnimalFruit::MakeCombination() {
    if (engine::GameObject* animal = FruitAnimalStrawAnimal.get()) {
        animal->SetActive(true);
        if (fruitAnimalsManager && fruitAnimalsManager->FruitAnimalHolder()) {
            // The parent is changed first, so that the position set next is relative to the
            // holder.
            animal->transform()->SetParent(fruitAnimalsManager->FruitAnimalHolder(), false);
            animal->transform()->SetLocalPosition({1, -1, 0});
        }
    }
    if (fruitAnimalsManager) fruitAnimalsManager->MakeFruitAnimal(thisFruit);
}

void FruitAnimalFruit::ResetPositionOfThis() { transform()->SetPosition(originalPosition); }

}  // namespace nookery
