/*
 * Registers the topper type with the reflection system; its data lives in the header.
 */
#include "src/props/MoffinBirthdayCakeAccessory.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(MoffinBirthdayCakeAccessory)
}  // namespace nookery
