#pragma once
// The bathroom window's cast of figures: the sprites they may wear, the figures themselves and the range of
// their walking speeds, kept together for scene bindings. It does nothing on its own.
//   { "type": "SilhouetteManager", "possibleSprites": ["Bathroom_Figure_Walker", ...],
//     "bathroomSilhouettes": ["#9401/BathroomSilhouette", ...], "minMovementSpeed": 1, "maxMovementSpeed": 3 }
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "src/props/BathroomSilhouette.h"

namespace nookery {

class SilhouetteManager : public engine::Behaviour {
    ENGINE_OBJECT(SilhouetteManager, engine::Behaviour)
public:
    std::vector<engine::Sprite*> possibleSprites;
    std::vector<engine::Ref<BathroomSilhouette>> bathroomSilhouettes;
    float minMovementSpeed = 1;  // 1..3
    float maxMovementSpeed = 3;  // 1..3
    template <class V>
    void Fields(V& v) {
        v("possibleSprites", possibleSprites);
        v("bathroomSilhouettes", bathroomSilhouettes);
        v("minMovementSpeed", minMovementSpeed);
        v("maxMovementSpeed", maxMovementSpeed);
    }
};

}  // namespace nookery
