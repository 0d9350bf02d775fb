/*
 * Shows a finished necklace on a character by copying bead pictures into the worn bead renderers,
 * index for index, and switching on the string and those beads.
 */
#include "src/minigames/craftroom/WornNecklaceFiller.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(WornNecklaceFiller)

void WornNecklaceFiller::PutNewNecklaceOn(const std::vector<engine::SpriteRenderer*>& beads) {
    if (stringRenderer) {
        stringRenderer->sprite = stringSprite;
        stringRenderer->SetEnabled(true);
    }
    // The shorter list sets the end: with 5 beads and 8 places, places 5 to 7 keep what they had.
    for (size_t i = 0; i < beads.size() && i < beadRenderers.size(); ++i) {
        if (!beadRenderers[i] || !beads[i]) continue;
        beadRenderers[i]->sprite = beads[i]->sprite;
        beadRenderers[i]->SetEnabled(true);
    }
}

}  // namespace nookery
