#pragma once
// The overworld's hug of Tolla and Moffin: when the hug's animation ends, the hugging figure gives way to
// the two characters standing apart, who then wear their saved outfits and can be tapped to change them.
// The completion marker on the hug's animator state calls OnAnimationComplete.
//   { "type": "AllowChangeOutfitAfterAnimationComplete", "moffinHugGameobject": "#43",
//     "OtherTollaObjectRenderer": "#50/SpriteRenderer", "otherMoffinObjectRenderer": "#60/SpriteRenderer",
//     "overworldTollaChangeCharacterOutfit": "#50/OverworldChangeCharacterOutfit",
//     "overworldMoffinChangeCharacterOutfit": "#60/OverworldChangeCharacterOutfit" }
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/characters/OverworldChangeCharacterOutfit.h"
#include "src/shell/ui/panels/AnimationHandlers.h"

namespace nookery {

class AllowChangeOutfitAfterAnimationComplete : public engine::Behaviour, public IAnimationCompleteHandler {
    ENGINE_OBJECT(AllowChangeOutfitAfterAnimationComplete, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> moffinHugGameobject;
    engine::Ref<engine::SpriteRenderer> OtherTollaObjectRenderer;
    engine::Ref<engine::SpriteRenderer> otherMoffinObjectRenderer;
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

    void OnAnimationComplete(bool state) override;
};

}  // namespace nookery
