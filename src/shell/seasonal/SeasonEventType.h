#pragma once
// The seasons with content of their own. Reach it as SeasonalEventManager::SeasonEventType.
#include "engine/base/Enum.h"

namespace nookery {

enum class SeasonEventType { NoneAvailable = 0, Christmas = 1, Easter = 2 };
ENGINE_ENUM(SeasonEventType, NoneAvailable, Christmas, Easter)

}  // namespace nookery
