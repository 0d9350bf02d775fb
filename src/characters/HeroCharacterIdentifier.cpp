/*
 * Registers the identity component with the engine's type registry.
 */
#include "src/characters/HeroCharacterIdentifier.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(HeroCharacterIdentifier)
}  // namespace nookery
