/*
 * Hands out pointers into its own foodList, so they dangle if the list is resized or reassigned.
 */
#include "src/minigames/kitchen/BlenderFoodList.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(BlenderFoodList)

FoodStruct* BlenderFoodList::GetRandomFood(const FoodStruct*) {
    if (foodList.empty()) {
        engine::Log::Error("BlenderFoodList: " + gameObject()->name + " has an empty foodList");
        return nullptr;
    }
    // The upper bound is left out of the draw: with four foods the index runs from 0 to 3.
    return &foodList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(foodList.size())))];
}

std::vector<FoodStruct*> BlenderFoodList::Foods() {
    std::vector<FoodStruct*> out;
    // Taken by reference, so the pointers lead to the list's own elements.
    for (auto& f : foodList) out.push_back(&f);
    return out;
}

}  // namespace nookery
