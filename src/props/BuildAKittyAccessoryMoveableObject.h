#pragma once
// A build-a-kitty accessory (cape, bow, hat, glasses, scarf, necklace): a movable object for one anchor
// of the figure; it remembers its scale, sorting and parent when it starts.
//   { "type": "BuildAKittyAccessoryMoveableObject", "AccessoryType": "Neck", "GoesInFront": true, ... }
#include "engine/base/Enum.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {

enum class BAKAccessoryType { Back = 0, TopOfHead = 1, Glasses = 2, Neck = 3 };
ENGINE_ENUM(BAKAccessoryType, Back, TopOfHead, Glasses, Neck)

class BuildAKittyAccessoryMoveableObject : public MoveableObject {
    ENGINE_OBJECT(BuildAKittyAccessoryMoveableObject, MoveableObject)
public:
    BAKAccessoryType AccessoryType = BAKAccessoryType::Back;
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
};

}  // namespace nookery
