#pragma once
// The recipes of a minigame scene: whether two objects combine and into what (tried in list order, by the
// very sprite each shows), the recipe's particles where the game wants them and its sound on request.
//   { "type": "CombinationManager", "audioBankName": "Origami_SFX", "particlePosition": [0, 1, 0],
//     "defaultParticles": "#40/ParticleSystem",
//     "assets": [ { "objectsToCombine": ["#11/InteractiveObject", "#12/InteractiveObject"],
//                   "resultObject": "#20/InteractiveObject", "soundToPlay": "Fold" } ] }
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Event.h"
#include "src/core/Singleton.h"
#include "src/minigames/framework/CombinationAsset.h"

namespace nookery {

class CombinationManager : public Singleton<CombinationManager> {
    ENGINE_OBJECT(CombinationManager, Singleton<CombinationManager>)
public:
    std::vector<CombinationAsset> assets;
    engine::Ref<engine::ParticleSystem> defaultParticles;
    engine::Vector3 particlePosition;
    std::string audioBankName;
    template <class V>
    void Fields(V& v) {
        v("assets", assets);
        v("defaultParticles", defaultParticles);
        v("particlePosition", particlePosition);
        v("audioBankName", audioBankName);
    }

    engine::Event<const CombinationAsset*, engine::Vector3> CombinationMade;
    engine::Event<const CombinationAsset*> InstrumentPlayed;
    const CombinationAsset* assetToPlaySound = nullptr;  // the recipe matched last

    void Awake() override;
    // The result of the first recipe both objects belong to, or null.
    InteractiveObject* CheckForCombination(InteractiveObject* obj1, InteractiveObject* obj2);
    void SetParticlePosition(engine::Vector3 position) { particlePosition = position; }
    void PlayParticles(const CombinationAsset* asset, engine::Vector3 position);
    void PlaySoundOnAsset();
    void PlaySound(const CombinationAsset* asset);
    // The last matched recipe's sound, or "".
    std::string GetClip() const;
};

}  // namespace nookery
