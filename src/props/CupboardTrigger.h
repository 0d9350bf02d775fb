#pragma once
// A zone on a fridge shelf: what touches it is stored in the fridge (while open), what leaves it is not.
//   { "type": "BoxCollider", "size": [1.6, 0.8], "isTrigger": true }, { "type": "CupboardTrigger", "fridge": 1000 }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "src/props/Fridge.h"

namespace nookery {

class CupboardTrigger : public engine::Behaviour {
    ENGINE_OBJECT(CupboardTrigger, engine::Behaviour)
public:
    engine::Ref<Fridge> fridge;
    template <class V>
    void Fields(V& v) {
        v("fridge", fridge);
    }

    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace nookery
