#pragma once
// The lily-pad minigame: the pond's rules live in its LilyPadManager; this adds the dragging hint.
//   { "type": "LilyPadMinigame", "id": "LilyPad", "roomSceneName": "FairyGarden" }
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class LilyPadMinigame : public Minigame {
    ENGINE_OBJECT(LilyPadMinigame, Minigame)
public:
    template <class V>
    void Fields(V&) {}

    // The hand drags from `start` to `end`.
    void PlayLilyPadFTU(engine::Vector3 start, engine::Vector3 end);
};

}  // namespace nookery
