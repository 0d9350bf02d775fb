#pragma once
// The free-drawing minigame of the craft room: paper, paint pots and erasers, and no goal. Its content is
// the board (Minigames/CraftRoom/FreeDrawingBoard); the game itself is the base minigame.
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class FreeDrawingMinigame : public Minigame {
    ENGINE_OBJECT(FreeDrawingMinigame, Minigame)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace nookery
