/*
 * Runs the base start, then this class's ResetGame, which does nothing.
 */
#include "src/minigames/playroom/BasketballMinigame.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(BasketballMinigame)

void BasketballMinigame::Start() {
    Minigame::Start();
    ResetGame();
}

}  // namespace nookery
