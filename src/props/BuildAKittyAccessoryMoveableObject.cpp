/*
 * Only registers the accessory class; its slot field is declared in the header.
 */
#include "src/props/BuildAKittyAccessoryMoveableObject.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(BuildAKittyAccessoryMoveableObject)
}  // namespace nookery
