/*
 * Registers the free-drawing minigame type, which adds no behaviour to its base.
 */
#include "src/minigames/craftroom/FreeDrawingMinigame.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(FreeDrawingMinigame)
}  // namespace nookery
