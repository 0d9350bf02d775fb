#pragma once
// The fruit-animals game: fruits lie in their slots; a fruit put together with a straw (dropped on the box
// "Straws", or a straw pulled out of the box and dropped on it) becomes a little animal on a stick that
// Bunno imitates and that counts for the photo. Tapping the animal lays out new fruits.
//   { "type": "FruitAnimalsManager", "id": "FruitAnimals", "roomSceneName": "Kitchen",
//     "bunnoController": "#30/BunnoSpineRigAnimationController", "fruitSlots": [11, 12, 13],
//     "fruitObjects": ["Minigames/Kitchen/FruitAnimalFruit_Orange", ...],
//     "toothpickAnimals": ["FruitAnimals_Orange", ...],   (one per fruit value, in enum order)
//     "strawsObject": 20, "particleObject": 40, "fruitAnimalHolder": 41,
//     "successSound": "TaDa", "audioBankName": "FruitAnimals" }
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "src/characters/BunnoSpineRigAnimationController.h"
#include "src/characters/FruitAnimalFruits.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class FruitAnimalsManager : public Minigame {
    ENGINE_OBJECT(FruitAnimalsManager, Minigame)
public:
    engine::Ref<BunnoSpineRigAnimationController> bunnoController;
    std::vector<engine::Ref<engine::Transform>> fruitSlots;
    std::vector<engine::Ref<engine::GameObject>> fruitObjects;  // templates, each with a FruitAnimalFruit
    std::vector<engine::Sprite*> toothpickAnimals;                 // by FruitAnimalFruits value
    engine::Ref<engine::GameObject> strawsObject;
    engine::Ref<engine::GameObject> particleObject;
    engine::Ref<engine::Transform> fruitAnimalHolder;
    std::string successSound;
    std::string audioBankName;
    template <class V>
    void Fields(V& v) {
        v("bunnoController", bunnoController);
        v("fruitSlots", fruitSlots);
        v("fruitObjects", fruitObjects);
        v("toothpickAnimals", toothpickAnimals);
        v("strawsObject", strawsObject);
        v("particleObject", particleObject);
        v("fruitAnimalHolder", fruitAnimalHolder);
        v("successSound", successSound);
        v("audioBankName", audioBankName);
    }

    // Raised with true whenever new fruits are laid out.
    engine::Event<bool> onSetFruitsActive;

    engine::Transform* FruitAnimalHolder() const { return fruitAnimalHolder.get(); }

    void Start() override;
    // New fruits in every slot, the one the photo asks for among them while it is open.
    void ResetGame() override;
    // Bunno imitates the animal, the sound and sparkle play, the table clears and the step is reported.
    void MakeFruitAnimal(FruitAnimalFruits fruit);
    // The finished animal's picture, or null (logged) when the list has none for that fruit.
    engine::Sprite* GetToothpickAnimalSprite(FruitAnimalFruits fruit) const;

private:
    engine::Routine HandleMakeFruitAnimalParticle();
    std::string Where() const;
};

}  // namespace nookery
