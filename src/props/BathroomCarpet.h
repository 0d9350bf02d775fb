#pragma once
// The bath mat: every movable object resting on it gets a pooled water drip that follows it; the drip
// goes back to the pool when the object leaves the mat, or when the object is gone (eaten, say).
//   { "type": "BathroomCarpet", "waterParticle": "Props/Bathroom_Drip", "particleParent": 1903 }
#include <unordered_map>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "src/props/WaterParticleFollow.h"

namespace nookery {

class BathroomCarpet : public engine::Behaviour {
    ENGINE_OBJECT(BathroomCarpet, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> waterParticle;  // the drip template (carries a WaterParticleFollow)
    engine::Ref<engine::Transform> particleParent;
    template <class V>
    void Fields(V& v) {
        v("waterParticle", waterParticle);
        v("particleParent", particleParent);
    }

    // Entering object's instance id -> its drip.
    std::unordered_map<int, engine::Ref<WaterParticleFollow>> particles;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace nookery
