#pragma once
// The singing-flowers minigame: a bed of flowers that sing their notes when tapped while Petalwing bops.
// Tapping the flowers a challenge step shows completes that step. No end and no reset.
//   { "type": "SingingFlowersMinigame", "id": "SingingFlowers", "roomSceneName": "FairyGarden",
//     "animationController": "#40/PetalwingSpineRigAnimationController" }
#include "engine/object/Ref.h"
#include "src/characters/PetalwingSpineRigAnimationController.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class SingingFlowersFlower;

class SingingFlowersMinigame : public Minigame {
    ENGINE_OBJECT(SingingFlowersMinigame, Minigame)
public:
    engine::Ref<PetalwingSpineRigAnimationController> animationController;
    template <class V>
    void Fields(V& v) {
        v("animationController", animationController);
    }

    void ProcessFlowerTapped(SingingFlowersFlower* flower);
};

}  // namespace nookery
