/*
 * Passes a click to the easel-painting game, and does nothing if another game is running or input
 * is disabled. A pot hands over its colour; a region first stores the renderer under the pointer,
 * then gives itself to OnCanvasTap.
 */
#include "src/minigames/craftroom/PaintTap.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventData.h"
#include "src/minigames/craftroom/EaselPaintingMinigame.h"

namespace nookery {
ENGINE_REGISTER(PaintTap)

void PaintTap::OnPointerClick(engine::ui::PointerEventData& eventData) {
    auto* game = Minigame::Available() ? dynamic_cast<EaselPaintingMinigame*>(Minigame::Instance()) : nullptr;
    if (!game || game->InputDisabled()) return;
    if (isPaint) {
        game->OnPaintTap(color, transform(), colourString);
        // Stops at the first child with a particle system in its subtree, so one effect plays per
        // tap.
        for (engine::Transform* child : transform()->children())
            if (auto* fx = child->gameObject()->GetComponentInChildren<engine::ParticleSystem>()) {
                fx->Play();
                break;
            }
        return;
    }
    engine::GameObject* under = eventData.pointerEnter.get();
    spriteRenderer = under ? under->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!spriteRenderer) return;
    painted = true;
    game->OnCanvasTap(this);
}

}  // namespace nookery
