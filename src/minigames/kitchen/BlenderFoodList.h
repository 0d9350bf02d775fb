#pragma once
// The kinds of food the feeding game's table draws from.
//   { "type": "BlenderFoodList", "foodList": [ { "food": "Apple", "wholeFoodSprite": "Food_Apple", ... } ] }
#include <vector>

#include "engine/object/Behaviour.h"
#include "src/minigames/kitchen/FoodStruct.h"

namespace nookery {

class BlenderFoodList : public engine::Behaviour {
    ENGINE_OBJECT(BlenderFoodList, engine::Behaviour)
public:
    std::vector<FoodStruct> foodList;
    template <class V>
    void Fields(V& v) {
        v("foodList", foodList);
    }

    // Any kind, the old one included; null when the list is empty.
    FoodStruct* GetRandomFood(const FoodStruct* oldFood);
    // Every kind, in list order (stable while the component lives).
    std::vector<FoodStruct*> Foods();
};

}  // namespace nookery
