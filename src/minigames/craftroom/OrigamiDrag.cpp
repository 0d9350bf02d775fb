#include "src/minigames/craftroom/OrigamiDrag.h"

#include "engine/physics/Physics.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/Minigame.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(OrigamiDrag)

// Taken when the piece is made: the game's own start may reset the pieces before theirs has run.
void OrigamiDrag::Awake() { originalPosition = transform()->position(); }

void OrigamiDrag::OnClickUp() {
    PickUpDragObject::OnPickUp();
    OnDrop();
}

void OrigamiDrag::OnDrop() {
    PickUpDragObject::OnDrop();
    InteractiveObject* self = GetComponent<InteractiveObject>();
    InteractiveObject* partner = nullptr;
    if (thisCollider) {
        engine::Bounds b = thisCollider->bounds();
        // The piece's box swept from its middle away from the camera, with no end; the nearest piece wins.
        float from = b.extents.z > 0 ? b.min().z : -engine::Physics::Infinity;
        float best = engine::Physics::Infinity;
        for (engine::Collider* hit : engine::Physics::OverlapBoxAll({b.center.x, b.center.y}, {b.size().x, b.size().y},
                                                                    0, engine::Physics::AllLayers, from)) {
            auto* other = hit ? hit->gameObject()->GetComponentInParent<InteractiveObject>() : nullptr;
            if (!other || other == self) continue;
            float d = (other->transform()->position() - transform()->position()).magnitude();
            if (d < best) best = d, partner = other;
        }
    }
    if (partner && self)
        if (auto* game = Minigame::IfAvailable()) game->CheckForCombination(partner, self);
    transform()->SetPosition(originalPosition);
}

void OrigamiDrag::ResetGame() {
    matched = false;
    transform()->SetPosition(originalPosition);
    gameObject()->SetActive(true);
}

}  // namespace nookery
