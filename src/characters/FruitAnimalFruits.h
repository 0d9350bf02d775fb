#pragma once
// The fruits of the fruit-animal minigame; each makes Bunno imitate an animal.
#include "engine/base/Enum.h"

namespace nookery {

enum class FruitAnimalFruits { None = -1, Orange = 0, Apple = 1, Banana = 2, Chilli = 3, Strawberry = 4 };
ENGINE_ENUM(FruitAnimalFruits, None, Orange, Apple, Banana, Chilli, Strawberry)

}  // namespace nookery
