/*
 * Registers the wearable marker component with the type registry.
 */
#include "src/characters/ObjectIdentifier.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(ObjectIdentifier)
}  // namespace nookery
