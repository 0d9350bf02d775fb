#pragma once
// The six kinds of birthday-cake topper (MoffinBirthdayCake::AccessoryType).
#include "engine/base/Enum.h"

namespace nookery {

enum class CakeAccessoryType { TypeOne = 0, TypeTwo = 1, TypeThree = 2, TypeFour = 3, TypeFive = 4, TypeSix = 5 };
ENGINE_ENUM(CakeAccessoryType, TypeOne, TypeTwo, TypeThree, TypeFour, TypeFive, TypeSix)

}  // namespace nookery
