#pragma once
// A pooled water drip that follows an object lying on the bath mat.
//   { "type": "WaterParticleFollow", "offset": [0, 0.3, 0] }
#include "engine/object/Ref.h"
#include "src/core/Poolable.h"

namespace nookery {

class WaterParticleFollow : public Poolable {
    ENGINE_OBJECT(WaterParticleFollow, Poolable)
public:
    engine::Vector3 offset;
    template <class V>
    void Fields(V& v) {
        v("offset", offset);
    }
    engine::Ref<engine::Transform> target;

    void Follow(engine::Transform* t) { target = t; }
    void UnFollow() { target = nullptr; }
    void Update() override;
};

}  // namespace nookery
