#include "src/props/MoffinBirthdayCakeAccessory.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(MoffinBirthdayCakeAccessory)

void MoffinBirthdayCakeAccessory::Start() {
    MoveableObject::Start();
    originalScale = transform()->localScale();
    if (engine::Renderer* r = FirstRenderer()) {
        originalSortingOrder = r->sortingOrder;
        originalSortingLayerID = r->sortingLayerID();
    }
}

void MoffinBirthdayCakeAccessory::TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) {
    MoveableObject::TakeOverCopyState(source, map);
    if (auto* a = dynamic_cast<const MoffinBirthdayCakeAccessory*>(&source)) {
        originalScale = a->originalScale;
        originalSortingOrder = a->originalSortingOrder;
        originalSortingLayerID = a->originalSortingLayerID;
    }
}

}  // namespace nookery
