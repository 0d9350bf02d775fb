#pragma once
// The kitchen-bubbles minigame: Bunno's show at the sink. What Bunno's driver reads of it while it runs.
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class KitchenBubblesMinigame : public Minigame {
    ENGINE_OBJECT(KitchenBubblesMinigame, Minigame)
public:
    // Entry 0 at the sink, entry 1 where Bunno's bubble floats to.
    std::vector<engine::Ref<engine::Transform>> cannonballNodes;
    std::string jumpInSinkBankName;
    std::string jumpInSinkSoundName;  // when the cannonball starts
    std::string jumpAndReachName;     // with each reach
    engine::Ref<engine::GameObject> bunnoBubble;
    engine::Ref<engine::GameObject> bunnoBubbleParticle;
    template <class V>
    void Fields(V& v) {
        v("cannonballNodes", cannonballNodes);
        v("jumpInSinkBankName", jumpInSinkBankName);
        v("jumpInSinkSoundName", jumpInSinkSoundName);
        v("jumpAndReachName", jumpAndReachName);
        v("bunnoBubble", bunnoBubble);
        v("bunnoBubbleParticle", bunnoBubbleParticle);
    }
};

}  // namespace nookery
