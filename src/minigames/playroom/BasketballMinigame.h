#pragma once
// The hoop game's minigame: the frame's start, then a round that needs no setting up (the ball, the hoop and
// the score board run themselves).
//   { "type": "BasketballMinigame", "id": "Basketball", "roomSceneName": "Playroom" }
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class BasketballMinigame : public Minigame {
    ENGINE_OBJECT(BasketballMinigame, Minigame)
public:
    template <class V>
    void Fields(V&) {}

    void Start() override;
    void ResetGame() override {}
};

}  // namespace nookery
