/*
 * Holds one choice's picture and passes it to the clay-animals game when clicked; the game sets
 * that picture for every stage.
 */
#include "src/minigames/craftroom/ClayAnimalTap.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/craftroom/ClayAnimalsMinigame.h"

namespace nookery {
ENGINE_REGISTER(ClayAnimalTap)

void ClayAnimalTap::Initialize(engine::Sprite* sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
}

engine::Sprite* ClayAnimalTap::GetSprite() const { return spriteRenderer ? spriteRenderer->sprite : nullptr; }

void ClayAnimalTap::OnPointerClick(engine::ui::PointerEventData&) {
    // The running minigame may be of another kind, so the cast can give null and the click is then
    // ignored.
    auto* game = Minigame::Available() ? dynamic_cast<ClayAnimalsMinigame*>(Minigame::Instance()) : nullptr;
    if (!game || game->InputDisabled() || !GetSprite()) return;
    game->SelectedObject(GetSprite());
}

}  // namespace nookery
