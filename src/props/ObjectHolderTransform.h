#pragma once
// A slot marker under the birthday cake: where a topper of its kind stands.
//   { "type": "ObjectHolderTransform", "AccessoryType": "TypeThree" }
#include "engine/object/Behaviour.h"
#include "src/props/CakeAccessoryType.h"

namespace nookery {

class ObjectHolderTransform : public engine::Behaviour {
    ENGINE_OBJECT(ObjectHolderTransform, engine::Behaviour)
public:
    CakeAccessoryType AccessoryType = CakeAccessoryType::TypeOne;
    template <class V>
    void Fields(V& v) {
        v("AccessoryType", AccessoryType);
    }
};

}  // namespace nookery
