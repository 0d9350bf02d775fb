#pragma once
// A finished fruit animal on its stick: a tap pops it away and the game lays out new fruits.
//   { "type": "FruitAnimalStickAnimal", "popSound": "Pop", "audioBankName": "FruitAnimals" }   (with a collider)
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class FruitAnimalStickAnimal : public engine::Behaviour, public engine::ui::IPointerDownHandler {
    ENGINE_OBJECT(FruitAnimalStickAnimal, engine::Behaviour)
public:
    std::string popSound;
    std::string audioBankName;
    template <class V>
    void Fields(V& v) {
        v("popSound", popSound);
        v("audioBankName", audioBankName);
    }

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
};

}  // namespace nookery
