#include "src/props/BuildAKittyAccessoryMoveableObject.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(BuildAKittyAccessoryMoveableObject)

void BuildAKittyAccessoryMoveableObject::Start() {
    MoveableObject::Start();
    originalScale = transform()->localScale();
    if (engine::Renderer* r = FirstRenderer()) {
        originalSortingOrder = r->sortingOrder;
        originalSortingLayerID = r->sortingLayerID();
    }
}

}  // namespace nookery
