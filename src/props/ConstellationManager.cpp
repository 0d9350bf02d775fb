/*
 * Registers the manager, which serves its group only through its event.
 */
#include "src/props/ConstellationManager.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(ConstellationManager)
}  // namespace nookery
