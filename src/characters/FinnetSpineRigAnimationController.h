#pragma once
// Finnet's driver: draws behind the steam in the mirror-drawing game, idles with his rod at the rug
// fishing game, and turns orange for a while when he drinks the orange potion.
#include <string>

#include "engine/anim/Skeleton.h"
#include "src/characters/SpineRigAnimationController.h"
#include "src/minigames/framework/MinigameID.h"

namespace nookery {

class FinnetSpineRigAnimationController : public SpineRigAnimationController {
    ENGINE_OBJECT(FinnetSpineRigAnimationController, SpineRigAnimationController)
public:
    std::string finnetDragTrigger = "FinnetDragTrigger";
    std::string finnetFallTrigger = "FinnetFallTrigger";
    std::string fishingCastLineTrigger = "CastLineTrigger";
    std::string fishingReelLineTrigger = "ReelLineTrigger";
    std::string spicyTrigger = "SpicyTrigger";
    std::string dizzyTrigger = "DizzyTrigger";
    std::string floatBubbleTrigger = "FloatBubbleTrigger";
    std::string shrinkAndGrowTrigger = "ShrinkAndGrowTrigger";
    float shrinkTime = 1;
    float growTime = 1;
    float potionOrangeTime = 0;        // how long Finnet stays orange
    float potionGreenAndBlueTime = 0;  // how long a potion item stays on
    engine::Ref<engine::Skeleton> finnetMeshRenderer;  // what draws Finnet (sorting)
    engine::Ref<engine::Skeleton> skeletonRenderer;    // whose skin is switched
    template <class V>
    void Fields(V& v) {
        v("finnetDragTrigger", finnetDragTrigger);
        v("finnetFallTrigger", finnetFallTrigger);
        v("fishingCastLineTrigger", fishingCastLineTrigger);
        v("fishingReelLineTrigger", fishingReelLineTrigger);
        v("spicyTrigger", spicyTrigger);
        v("dizzyTrigger", dizzyTrigger);
        v("floatBubbleTrigger", floatBubbleTrigger);
        v("shrinkAndGrowTrigger", shrinkAndGrowTrigger);
        v("shrinkTime", shrinkTime);
        v("growTime", growTime);
        v("potionOrangeTime", potionOrangeTime);
        v("potionGreenAndBlueTime", potionGreenAndBlueTime);
        v("finnetMeshRenderer", finnetMeshRenderer);
        v("skeletonRenderer", skeletonRenderer);
    }

    void MinigameStart(MinigameID id);
    void MinigameEnd(MinigameID id);
    void TurnCharacterOrange();
    void TurnOnPotionItem(engine::GameObject* objectToTurnOff);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine OrangeFor();
    engine::Routine TurnOffLater(engine::Ref<engine::GameObject> item);
    void SetSkin(const char* skin);
    bool subscribed_ = false;
};

}  // namespace nookery
