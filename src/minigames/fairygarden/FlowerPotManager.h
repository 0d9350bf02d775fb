/*
 * Keeps the pot's scene settings, which Fields hands to the visitor by name, apart from the state
 * built up while playing. Start fills the original place and size, PlantSeed fills what is to
 * grow, and Grow uses both, so the run-time members have meaning only in that order.
 */
#pragma once
// The flower pot: a seed dropped on it sinks into the soil; watered, it grows into its plant.
//   { "type": "FlowerPotManager", "plantRenderer": "#11/SpriteRenderer", "plantedPosition": [0, -1.2, 0],
//     "plantedSize": [0.5, 0.5, 1], "seedParticles": [12], "potParticles": 13,
//     "animationController": "#50/PetalwingSpineRigAnimationController", "audioBankName": "GrowPlants", ... }
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "src/characters/PetalwingSpineRigAnimationController.h"
#include "src/core/Singleton.h"

namespace nookery {

class PlantSeed;

// A singleton, so that other objects, such as the watering can, reach the pot through Instance()
// without a reference set in the scene.
class FlowerPotManager : public Singleton<FlowerPotManager> {
    ENGINE_OBJECT(FlowerPotManager, Singleton<FlowerPotManager>)
public:
    std::vector<engine::Sprite*> flowerPots;
    engine::Ref<engine::SpriteRenderer> flowerPotRenderer;
    engine::Ref<engine::SpriteRenderer> plantRenderer;
    // Where the plant renderer sits while it shows a seed; plantedSize is its local scale for the
    // same time.
    engine::Vector3 plantedPosition;
    engine::Vector3 plantedSize{1, 1, 1};
    // Switched against potParticles: these are off from planting until growth, the pot's are on.
    // Empty entries are skipped.
    std::vector<engine::Ref<engine::GameObject>> seedParticles;
    engine::Ref<engine::GameObject> potParticles;
    float MaxDistanceToDropOnFlowerPot = 5;
    engine::Ref<PetalwingSpineRigAnimationController> animationController;
    std::string audioBankName;
    std::string loopdeloopSound;
    std::string alrightSound;
    std::string plantItemSound;
    std::string plantGrowSound;
    // The length of this clip also times the growth, so another sound changes how soon the plant
    // appears.
    std::string plantWateringSound;
    template <class V>
    void Fields(V& v) {
        v("flowerPots", flowerPots);
        v("flowerPotRenderer", flowerPotRenderer);
        v("plantRenderer", plantRenderer);
        v("plantedPosition", plantedPosition);
        v("plantedSize", plantedSize);
        v("seedParticles", seedParticles);
        v("potParticles", potParticles);
        v("MaxDistanceToDropOnFlowerPot", MaxDistanceToDropOnFlowerPot);
        v("animationController", animationController);
        v("audioBankName", audioBankName);
        v("loopdeloopSound", loopdeloopSound);
        v("alrightSound", alrightSound);
        v("plantItemSound", plantItemSound);
        v("plantGrowSound", plantGrowSound);
        v("plantWateringSound", plantWateringSound);
    }

    // Run time.
    engine::Vector3 originalPosition;
    // Start overwrites this with the plant renderer's own scale; without a renderer it stays at 1.
    engine::Vector3 originalSize{1, 1, 1};
    engine::Sprite* flowerToGrow = nullptr;
    // Comes from the kind of seed planted last and may be empty, so it is tested before it plays.
    engine::Ref<engine::ParticleSystem> particleToPlay;
    engine::Ref<nookery::PlantSeed> currentSeedContained;
    bool shownFTU = false;

    void Start() override;
    // The method hides the class of the same name within this class, so the type has to be written
    // nookery::PlantSeed here. A null seed leaves the pot as it was.
    void PlantSeed(nookery::PlantSeed* seed);
    void GrowSeed();
    void ChangeToRandomFlowerPot();

private:
    // A coroutine with a wait inside; GrowSeed hands it to StartRoutine, so GrowSeed returns
    // before the plant shows.
    engine::Routine Grow();
    // Does nothing when the controller or its animator is not set.
    void SetTrigger(const std::string& trigger);
};

}  // namespace nookery
