#pragma once
// A splash zone (bath water, a puddle): when an interactive object that is lying or falling (state None
// or Dropped, not held by anything, its body not rising) comes into its trigger, the zone plays its
// particles, reports the dunk to its DunkEvent, throws the object back out (a force of 400 up and 300 to
// a random side) and plays its sound once. It acts once per visit, however many colliders the object has.
//
// In a scene; without dunkEvent set, the DunkEvent on the same object (if any) is used:
//   { "name": "BathWater", "components": [
//       { "type": "BoxCollider", "size": [4, 1], "isTrigger": true },
//       { "type": "TriggerParticleReset", "ps": "#81/ParticleSystem", "sound": "Splash",
//         "audioBankName": "GenMoveable AudioBank" } ] },
//   { "id": 81, "name": "Splash", "parent": 80, "components": [ { "type": "ParticleSystem", ... } ] }
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "src/shell/interaction/small/ZoneOccupants.h"

namespace nookery {

class DunkEvent;

class TriggerParticleReset : public engine::Behaviour {
    ENGINE_OBJECT(TriggerParticleReset, engine::Behaviour)
public:
    static constexpr float kUpForce = 400.0f;
    static constexpr float kSideForce = 300.0f;

    engine::Ref<engine::ParticleSystem> ps;
    std::string sound;
    std::string audioBankName;
    engine::Ref<DunkEvent> dunkEvent;
    template <class V>
    void Fields(V& v) {
        v("ps", ps);
        v("sound", sound);
        v("audioBankName", audioBankName);
        v("dunkEvent", dunkEvent);
    }

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    ZoneOccupants occupants_;
};

}  // namespace nookery
