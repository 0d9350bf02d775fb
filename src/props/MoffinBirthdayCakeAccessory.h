#pragma once
// A birthday-cake topper: an accessory of one kind that the cake takes.
//   { "type": "MoffinBirthdayCakeAccessory", "AccessoryType": "TypeTwo", "GoesInFront": true, ... }
#include "src/props/AccessoryMoveableObject.h"
#include "src/props/CakeAccessoryType.h"

namespace nookery {

class MoffinBirthdayCakeAccessory : public AccessoryMoveableObject {
    ENGINE_OBJECT(MoffinBirthdayCakeAccessory, AccessoryMoveableObject)
public:
    CakeAccessoryType AccessoryType = CakeAccessoryType::TypeOne;
    template <class V>
    void Fields(V& v) {
        v("AccessoryType", AccessoryType);
    }
};

}  // namespace nookery
