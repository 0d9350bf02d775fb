/*
 * Records an accessory's scale and sorting at start, so that a holder can restore them later, and
 * passes those records on when a copy takes over another's state.
 */
#include "src/props/AccessoryMoveableObject.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(AccessoryMoveableObject)

void AccessoryMoveableObject::Start() {
    MoveableObject::Start();
    originalScale = transform()->localScale();
    if (engine::Renderer* r = FirstRenderer()) {
        originalSortingOrder = r->sortingOrder;
        originalSortingLayerID = r->sortingLayerID();
    }
}

void AccessoryMoveableObject::TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) {
    MoveableObject::TakeOverCopyState(source, map);
    // The recorded originals are copied, not the source's present look, which a holder may have
    // changed.
    if (auto* a = dynamic_cast<const AccessoryMoveableObject*>(&source)) {
        originalScale = a->originalScale;
        originalSortingOrder = a->originalSortingOrder;
        originalSortingLayerID = a->originalSortingLayerID;
    }
}

}  // namespace nookery
