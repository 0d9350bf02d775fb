#pragma once
// A movable accessory that a holder (the build-a-kitty figure, the birthday cake) puts on: it remembers its
// scale, sorting and parent when it starts, to get them back when it comes off again. Each holder's own
// kind adds the slot it goes in.
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {

class AccessoryMoveableObject : public MoveableObject {
    ENGINE_OBJECT(AccessoryMoveableObject, MoveableObject)
public:
    bool GoesInFront = true;
    template <class V>
    void Fields(V& v) {
        v("GoesInFront", GoesInFront);
    }

    engine::Vector3 originalScale{1, 1, 1};
    int originalSortingOrder = 0;
    int originalSortingLayerID = 0;

    void Start() override;
    engine::Transform* OriginalParent() const { return originalParent.get(); }
    engine::Vector3 OriginalScale() const { return originalScale; }
    int OriginalSortingLayerID() const { return originalSortingLayerID; }
    int OriginalSortingOrder() const { return originalSortingOrder; }
    void TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) override;
};

}  // namespace nookery
