/*
 * Registers the shared spot holder, which adds only data to its base.
 */
#include "src/props/CatOnWallTriggerEventOverride.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(CatOnWallTriggerEventOverride)
}  // namespace nookery
