#pragma once
// A build-a-kitty accessory (cape, bow, hat, glasses, scarf, necklace) for one anchor of the figure.
//   { "type": "BuildAKittyAccessoryMoveableObject", "AccessoryType": "Neck", "GoesInFront": true, ... }
#include "engine/base/Enum.h"
#include "src/props/AccessoryMoveableObject.h"

namespace nookery {

enum class BAKAccessoryType { Back = 0, TopOfHead = 1, Glasses = 2, Neck = 3 };
ENGINE_ENUM(BAKAccessoryType, Back, TopOfHead, Glasses, Neck)

class BuildAKittyAccessoryMoveableObject : public AccessoryMoveableObject {
    ENGINE_OBJECT(BuildAKittyAccessoryMoveableObject, AccessoryMoveableObject)
public:
    BAKAccessoryType AccessoryType = BAKAccessoryType::Back;
    template <class V>
    void Fields(V& v) {
        v("AccessoryType", AccessoryType);
    }
};

}  // namespace nookery
