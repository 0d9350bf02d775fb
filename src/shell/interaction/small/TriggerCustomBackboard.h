#pragma once
// A backboard that sends thrown objects back: when a dropped interactive object comes into its trigger,
// the object's body keeps its vertical speed and has its horizontal speed reversed (once per visit, however
// many colliders the object has).
//   { "name": "Backboard", "components": [ { "type": "BoxCollider", "size": [0.4, 3], "isTrigger": true },
//                                          { "type": "TriggerCustomBackboard" } ] }
#include "engine/object/Behaviour.h"
#include "src/shell/interaction/small/ZoneOccupants.h"

namespace nookery {

class TriggerCustomBackboard : public engine::Behaviour {
    ENGINE_OBJECT(TriggerCustomBackboard, engine::Behaviour)
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    ZoneOccupants occupants_;
};

}  // namespace nookery
