/*
 * Handles a pointer release over one part of the string, either passing on a held bead with this
 * part's side or, with no bead held, retiring a finished necklace.
 */
#include "src/minigames/craftroom/BeadNecklaceNecklaceCollider.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/craftroom/BeadNecklaceBead.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/framework/ObjectMovement.h"
#include "src/minigames/framework/PickUpDragObject.h"

namespace nookery {
ENGINE_REGISTER(BeadNecklaceNecklaceCollider)

void BeadNecklaceNecklaceCollider::OnPointerDown(engine::ui::PointerEventData&) {}

void BeadNecklaceNecklaceCollider::OnPointerUp(engine::ui::PointerEventData&) {
    auto* necklace = BeadNecklaceNecklace::IfAvailable();
    if (!necklace) return;
    auto* mover = ObjectMovement::IfAvailable();
    PickUpDragObject* held = mover ? mover->HeldObject() : nullptr;
    // A held bead takes precedence, so releasing one over a finished necklace does not start a new
    // game.
    if (auto* bead = held ? held->gameObject()->GetComponent<BeadNecklaceBead>() : nullptr) {
        necklace->GiveNecklaceNewBead(bead->GetBeadSprite(), necklaceSide);
    } else if (necklace->IsNecklaceFinished) {
        // The beads are handed over before ResetGame hides their places.
        necklace->PutNecklaceOnCharacter();
        if (auto* game = Minigame::IfAvailable()) game->ResetGame();
    }
}

}  // namespace nookery
