/*
 * Keeps a pool of the kinds not dealt out. Awake fills it and has each listed seed draw one; later
 * draws swap a seed's kind for one from the pool.
 */
#include "src/minigames/fairygarden/PlantSeedSpawner.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFExtensions.h"
#include "src/core/QFLog.h"
#include "src/minigames/fairygarden/PlantSeed.h"

namespace nookery {
ENGINE_REGISTER(PlantSeedSpawner)

void PlantSeedSpawner::Awake() {
    Singleton<PlantSeedSpawner>::Awake();
    // Filled before the loop below, since each SetAsNewSeed draws from this pool.
    seedsNotInPlay = possiblePlantSeeds;
    if (possiblePlantSeeds.empty())
        Quillforge::QFLog::LogError(gameObject()->scene().name() + "/" + gameObject()->name +
                                    ": possiblePlantSeeds holds no seed kinds; the seeds stay as they are");
    for (const auto& seed : allSeeds)
        if (seed) seed->SetAsNewSeed();
}

PlantSeedParam PlantSeedSpawner::GetRandomPlantSeed(const PlantSeedParam& oldKind) {
    bool realOld = oldKind.plantSprite != nullptr;
    // As many kinds as seeds: the pool is empty, so the old kind goes back before the draw.
    if (seedsNotInPlay.empty() && realOld) {
        seedsNotInPlay.push_back(oldKind);
        realOld = false;
    }
    if (seedsNotInPlay.empty()) return oldKind;
    size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(seedsNotInPlay.size())));
    PlantSeedParam kind = seedsNotInPlay[at];
    seedsNotInPlay.erase(seedsNotInPlay.begin() + static_cast<long>(at));
    // Returned after the draw, so the seed cannot get its old kind straight back: five kinds and
    // three seeds leave two to draw from.
    if (realOld) seedsNotInPlay.push_back(oldKind);
    return kind;
}

}  // namespace nookery
