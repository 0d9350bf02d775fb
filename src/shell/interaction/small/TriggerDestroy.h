#pragma once
// A zone that removes what the player drops into it: on every physics step in which a collider touches
// its trigger, an interactive object in state Dropped on that collider (or its parents) is destroyed.
// Objects carried over it (Moving) or lying still (None) are left alone.
//   { "name": "Drain", "components": [ { "type": "BoxCollider", "size": [2, 0.5], "isTrigger": true },
//                                      { "type": "TriggerDestroy" } ] }
#include "engine/object/Behaviour.h"

namespace nookery {

class TriggerDestroy : public engine::Behaviour {
    ENGINE_OBJECT(TriggerDestroy, engine::Behaviour)
public:
    void OnTriggerStay(engine::Collider* other) override;
};

}  // namespace nookery
