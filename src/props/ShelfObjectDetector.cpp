/*
 * Registers the shelf marker component with the engine's type registry.
 */
#include "src/props/ShelfObjectDetector.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(ShelfObjectDetector)
}  // namespace nookery
