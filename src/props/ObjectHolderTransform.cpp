/*
 * Registers the slot marker, a type that holds only data, with the reflection system.
 */
#include "src/props/ObjectHolderTransform.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(ObjectHolderTransform)
}  // namespace nookery
