#pragma once
// The crayon colours of the build-a-kitty (BAKCrayonMoveableObject::CrayonColour).
#include "engine/base/Enum.h"

namespace nookery {

enum class CrayonColour { Black = 0, Blue = 1, Clay = 2, Red = 3, Pink = 4, Purple = 5, White = 6 };
ENGINE_ENUM(CrayonColour, Black, Blue, Clay, Red, Pink, Purple, White)

}  // namespace nookery
