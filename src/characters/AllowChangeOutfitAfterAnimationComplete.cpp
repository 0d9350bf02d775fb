/*
 * Keeps the separate pair's drawings hidden from Start until the hug's animation completes, then
 * swaps the figures, puts on the saved outfits and opens outfit changing. The handedOver_ flag
 * makes this happen once.
 */
#include "src/characters/AllowChangeOutfitAfterAnimationComplete.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(AllowChangeOutfitAfterAnimationComplete)

void AllowChangeOutfitAfterAnimationComplete::Show(engine::Skeleton* skeleton, bool visible) {
    if (!skeleton) return;
    for (engine::SpriteRenderer* r : skeleton->SlotRenderers()) r->SetEnabled(visible);
}

void AllowChangeOutfitAfterAnimationComplete::Start() {
    // If the completion came before Start, hiding now would undo the handover.
    if (handedOver_) return;
    Show(OtherTollaObjectRenderer.get(), false);
    Show(otherMoffinObjectRenderer.get(), false);
}

void AllowChangeOutfitAfterAnimationComplete::OnAnimationComplete(bool) {
    if (handedOver_) return;
    handedOver_ = true;
    Show(otherMoffinObjectRenderer.get(), true);
    Show(OtherTollaObjectRenderer.get(), true);
    if (moffinHugGameobject) moffinHugGameobject->SetActive(false);
    // Switching off its own object does not end this call; the outfits and hats below are still
    // handled.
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
