/*
 * Registers the feeding minigame's type; its behaviour is in the header.
 */
#include "src/minigames/kitchen/FeedBunnoMinigame.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(FeedBunnoMinigame)
}  // namespace nookery
