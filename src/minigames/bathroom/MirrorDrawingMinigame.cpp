/*
 * Registers the mirror-drawing type; the rest of its behaviour comes from Minigame.
 */
#include "src/minigames/bathroom/MirrorDrawingMinigame.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(MirrorDrawingMinigame)
}  // namespace nookery
