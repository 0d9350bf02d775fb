#include "src/minigames/framework/PolaroidPanel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {
ENGINE_REGISTER(PolaroidPanel)

void PolaroidPanel::Show(engine::Sprite* photo, engine::Sprite* paw, const std::string& roomTerm,
                         const std::string& count) {
    if (image) image->sprite = photo;
    if (pawImage) pawImage->sprite = paw;
    if (characterName) characterName->SetTerm(roomTerm);
    if (number) number->text = count;
    Panel::Show();
}

void PolaroidPanel::OnHide() {
    // The minigame may have been left (and its scene unloaded) while the photo showed.
    if (Minigame* game = Minigame::IfAvailable()) game->Unpause();
}

}  // namespace nookery
