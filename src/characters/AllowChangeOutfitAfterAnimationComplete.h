#pragma once
// The overworld's hug of Tolla and Moffin: when the hug's animation ends, the hugging figure gives way to
// the two characters standing apart, who then wear their saved outfits and can be tapped to change them.
// The pair's drawings (their skeletons) are hidden while the hug shows.
// The completion marker on the hug's animator state calls OnAnimationComplete.
//   { "type": "AllowChangeOutfitAfterAnimationComplete", "moffinHugGameobject": "#43",
//     "OtherTollaObjectRenderer": "#40/Skeleton", "otherMoffinObjectRenderer": "#42/Skeleton",
//     "overworldTollaChangeCharacterOutfit": "#50/OverworldChangeCharacterOutfit",
//     "overworldMoffinChangeCharacterOutfit": "#60/OverworldChangeCharacterOutfit" }
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/anim/Skeleton.h"
#include "src/characters/OverworldChangeCharacterOutfit.h"
#include "src/shell/ui/panels/AnimationHandlers.h"

namespace nookery {

class AllowChangeOutfitAfterAnimationComplete : public engine::Behaviour, public IAnimationCompleteHandler {
    ENGINE_OBJECT(AllowChangeOutfitAfterAnimationComplete, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> moffinHugGameobject;
    engine::Ref<engine::Skeleton> OtherTollaObjectRenderer;
    engine::Ref<engine::Skeleton> otherMoffinObjectRenderer;
    engine::Ref<OverworldChangeCharacterOutfit> overworldTollaChangeCharacterOutfit;
    engine::Ref<OverworldChangeCharacterOutfit> overworldMoffinChangeCharacterOutfit;
    engine::Ref<engine::GameObject> tollaSpecialHat;
    engine::Ref<engine::GameObject> moffinSpecialHat;
    template <class V>
    void Fields(V& v) {
        v("moffinHugGameobject", moffinHugGameobject);
        v("OtherTollaObjectRenderer", OtherTollaObjectRenderer);
        v("otherMoffinObjectRenderer", otherMoffinObjectRenderer);
        v("overworldTollaChangeCharacterOutfit", overworldTollaChangeCharacterOutfit);
        v("overworldMoffinChangeCharacterOutfit", overworldMoffinChangeCharacterOutfit);
        v("tollaSpecialHat", tollaSpecialHat);
        v("moffinSpecialHat", moffinSpecialHat);
    }

    void Start() override;
    void OnAnimationComplete(bool state) override;
    bool HandedOver() const { return handedOver_; }

private:
    static void Show(engine::Skeleton* skeleton, bool visible);
    bool handedOver_ = false;
};

}  // namespace nookery
