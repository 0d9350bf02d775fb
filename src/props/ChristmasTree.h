#pragma once
// The Christmas tree: a holder whose slots take ornaments; an ornament tagged "ChristmasLight" lights
// its own particles when it is hung, and the tree sparkles.
//   { "type": "ChristmasTree", "nodes": [1401, 1402], "heldObjects": [null, null], "treeParticle": "#1410/ParticleSystem" }
#include "engine/fx/ParticleSystem.h"
#include "src/shell/interaction/ObjectHolder.h"

namespace nookery {

class ChristmasTree : public ObjectHolder {
    ENGINE_OBJECT(ChristmasTree, ObjectHolder)
public:
    static constexpr const char* kLightTag = "ChristmasLight";

    engine::Ref<engine::ParticleSystem> treeParticle;
    engine::Ref<engine::ParticleSystem> starParticle;
    template <class V>
    void Fields(V& v) {
        v("treeParticle", treeParticle);
        v("starParticle", starParticle);
    }

    bool HoldObject(InteractiveObject* objectToHold) override;
};

}  // namespace nookery
