#include "src/characters/AllowChangeOutfitAfterAnimationComplete.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(AllowChangeOutfitAfterAnimationComplete)

void AllowChangeOutfitAfterAnimationComplete::OnAnimationComplete(bool) {
    if (otherMoffinObjectRenderer) otherMoffinObjectRenderer->SetEnabled(true);
    if (OtherTollaObjectRenderer) OtherTollaObjectRenderer->SetEnabled(true);
    if (moffinHugGameobject) moffinHugGameobject->SetActive(false);
    gameObject()->SetActive(false);
    for (auto* outfit : {overworldTollaChangeCharacterOutfit.get(), overworldMoffinChangeCharacterOutfit.get()}) {
        if (!outfit) continue;
        outfit->SetToSavedOutfit();
        outfit->AllowOutfitChanging();
    }
    if (tollaSpecialHat) tollaSpecialHat->SetActive(true);
    if (moffinSpecialHat) moffinSpecialHat->SetActive(true);
}

}  // namespace nookery
