/*
 * Registers the item marker type with the engine's type registry; it holds no logic.
 */
#include "src/decorating/MetagameRealItemIdentifier.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(MetagameRealItemIdentifier)

}  // namespace nookery
