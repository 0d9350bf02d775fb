/*
 * A tap hides the animal, plays its pop if one is set and resets the running minigame.
 */
#include "src/minigames/kitchen/FruitAnimalStickAnimal.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/shell/input/InputExtension.h"

namespace nookery {
ENGINE_REGISTER(FruitAnimalStickAnimal)

void FruitAnimalStickAnimal::OnPointerDown(engine::ui::PointerEventData&) {
    // A tap on a box delivery lying over the animal must not pop the animal as well.
    if (InputExtension::PointerOverBoxDelivery()) return;
    gameObject()->SetActive(false);
    if (!popSound.empty()) Quillforge::QFAudioManager::Play(popSound, audioBankName, false, 1.0f, 0.1f);
    if (auto* game = Minigame::IfAvailable()) game->ResetGame();
}

}  // namespace nookery
