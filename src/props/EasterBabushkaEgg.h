#pragma once
// A nested egg that opens one shell a tap: the next look shows, the two halves of the shell fly off, each
// further than the last, and after the last shell Moffin's sweet pops out and the egg is gone.
//   { "type": "EasterBabushkaEgg", "states": [1701, 1702, 1703], "eggShellTops": ["Props/Easter_ShellTop"], ... }
#include <vector>

#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {

class EasterBabushkaEgg : public InteractiveObject {
    ENGINE_OBJECT(EasterBabushkaEgg, InteractiveObject)
public:
    std::vector<engine::Ref<engine::GameObject>> states;  // the looks, whole to last shell
    int currentStateIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> eggShellTops;
    std::vector<engine::Ref<engine::GameObject>> eggShellBottoms;
    engine::Ref<engine::GameObject> moffinCandy;
    engine::Ref<engine::Transform> moveableParentTransform;
    float spawnForce = 2;
    float addSpawnForce = 1;
    template <class V>
    void Fields(V& v) {
        v("states", states);
        v("currentStateIndex", currentStateIndex);
        v("eggShellTops", eggShellTops);
        v("eggShellBottoms", eggShellBottoms);
        v("moffinCandy", moffinCandy);
        v("moveableParentTransform", moveableParentTransform);
        v("spawnForce", spawnForce);
        v("addSpawnForce", addSpawnForce);
    }

    void Interact() override;
    engine::GameObject* SpawnEggShell(engine::GameObject* templateObject, engine::Vector3 force);
};

}  // namespace nookery
