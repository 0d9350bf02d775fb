#pragma once
// A birthday-cake topper: a movable object of one kind that the cake takes; it remembers its scale,
// sorting and parent when it starts, to get them back when it comes off the cake.
//   { "type": "MoffinBirthdayCakeAccessory", "AccessoryType": "TypeTwo", "GoesInFront": true, ... }
#include "src/props/CakeAccessoryType.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {

class MoffinBirthdayCakeAccessory : public MoveableObject {
    ENGINE_OBJECT(MoffinBirthdayCakeAccessory, MoveableObject)
public:
    CakeAccessoryType AccessoryType = CakeAccessoryType::TypeOne;
    bool GoesInFront = true;
    template <class V>
    void Fields(V& v) {
        v("AccessoryType", AccessoryType);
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
