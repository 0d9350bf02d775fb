/*
 * Registers the silhouette settings component with the engine's type registry.
 */
#include "src/props/SilhouetteManager.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(SilhouetteManager)
}  // namespace nookery
