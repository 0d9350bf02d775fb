#pragma once
// One recipe of a minigame: two ingredients that together make a third, with its particles and sound.
//   { "type": "CombinationAsset", "objectsToCombine": [...], "resultObject": ..., "soundToPlay": "Pop" }
// Recipes name objects of their scene, so a scene lists its recipes inline in its CombinationManager.
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {

struct CombinationAsset {
    std::vector<engine::Ref<InteractiveObject>> objectsToCombine;
    engine::Ref<InteractiveObject> resultObject;
    engine::Ref<engine::ParticleSystem> combinationParticles;
    std::string soundToPlay;
    template <class V>
    void Fields(V& v) {
        v("objectsToCombine", objectsToCombine);
        v("resultObject", resultObject);
        v("combinationParticles", combinationParticles);
        v("soundToPlay", soundToPlay);
    }

    engine::ParticleSystem* GetCombinationParticles() const { return combinationParticles.get(); }
    const std::string& GetSoundToPlay() const { return soundToPlay; }
};

}  // namespace nookery
