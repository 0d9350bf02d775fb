#pragma once
// A fruit of the fruit-animals game. Dropped over the straw box ("Straws") it becomes its animal on a
// stick; dropped anywhere it goes back to its place. A straw dropped on it does the same (FruitAnimalsStraw).
//   { "type": "FruitAnimalFruit", "thisFruit": "Banana", "FruitAnimalStrawAnimal": 12, "pickedUpSortingOrder": 30 }
//   (with a trigger collider and a kinematic Rigidbody; the animal is a hidden child)
#include "engine/object/Ref.h"
#include "src/characters/FruitAnimalFruits.h"
#include "src/minigames/framework/PickUpDragObject.h"

namespace nookery {

class FruitAnimalsManager;

class FruitAnimalFruit : public PickUpDragObject {
    ENGINE_OBJECT(FruitAnimalFruit, PickUpDragObject)
public:
    FruitAnimalFruits thisFruit = FruitAnimalFruits::None;
    engine::Ref<engine::GameObject> FruitAnimalStrawAnimal;
    template <class V>
    void Fields(V& v) {
        v("thisFruit", thisFruit);
        v("FruitAnimalStrawAnimal", FruitAnimalStrawAnimal);
    }

    engine::Ref<FruitAnimalsManager> fruitAnimalsManager;
    engine::Vector3 originalPosition;

    void Start() override;
    void OnDrop() override;
    // Whether the straw box lies under the fruit (its box swept along +z).
    bool CheckIfStrawsBehindCollider();
    // The animal shows at the manager's holder and the manager makes the most of it.
    void MakeCombination();
    void ResetPositionOfThis();
};

}  // namespace nookery
