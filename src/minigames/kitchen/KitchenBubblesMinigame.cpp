/*
 * Registers the type; the class adds only data to Minigame.
 */
#include "src/minigames/kitchen/KitchenBubblesMinigame.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(KitchenBubblesMinigame)
}  // namespace nookery
