#pragma once
// Deals the seed kinds out to the row so no two seeds show the same kind.
//   { "type": "PlantSeedSpawner", "possiblePlantSeeds": [ {"seedSprite": ..., "plantSprite": ..., "particle": ...} ],
//     "allSeeds": ["#20/PlantSeed", "#30/PlantSeed"] }
#include <vector>

#include "engine/object/Ref.h"
#include "src/core/Singleton.h"
#include "src/minigames/fairygarden/PlantSeedParam.h"

namespace nookery {

class PlantSeed;

class PlantSeedSpawner : public Singleton<PlantSeedSpawner> {
    ENGINE_OBJECT(PlantSeedSpawner, Singleton<PlantSeedSpawner>)
public:
    std::vector<PlantSeedParam> possiblePlantSeeds;
    std::vector<engine::Ref<PlantSeed>> allSeeds;
    template <class V>
    void Fields(V& v) {
        v("possiblePlantSeeds", possiblePlantSeeds);
        v("allSeeds", allSeeds);
    }

    std::vector<PlantSeedParam> seedsNotInPlay;

    void Awake() override;
    // A kind no seed shows; `oldKind` goes back into the pool.
    PlantSeedParam GetRandomPlantSeed(const PlantSeedParam& oldKind);
};

}  // namespace nookery
