/*
 * A click is ignored while the pointer is over the box delivery. Otherwise it moves the origami
 * game on by one fold, or resets it after the last, and pulses this object.
 */
#include "src/minigames/craftroom/OrigamiTap.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/craftroom/OrigamiMinigame.h"
#include "src/shell/input/InputExtension.h"

namespace nookery {
ENGINE_REGISTER(OrigamiTap)

void OrigamiTap::OnPointerClick(engine::ui::PointerEventData&) {
    if (InputExtension::PointerOverBoxDelivery()) return;
    if (auto* game = dynamic_cast<OrigamiMinigame*>(Minigame::IfAvailable())) game->EnableBigOrigami();
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Pulse");
}

}  // namespace nookery
