/*
 * Empties the current stage's own start and end positions, then asks the tutorial manager for a
 * hint between the given points; without a manager nothing is shown.
 */
#include "src/minigames/fairygarden/LilyPadMinigame.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/tutorials/FTUManager.h"

namespace nookery {
ENGINE_REGISTER(LilyPadMinigame)

void LilyPadMinigame::PlayLilyPadFTU(engine::Vector3 start, engine::Vector3 end) {
    FTUManager* ftu = FTUManager::IfAvailable();
    if (!ftu) return;
    FTUAsset::FTUStage& stage = ftu->GetCurrentStage();
    stage.startPositions.clear();
    stage.endPositions.clear();
    ftu->ShowFTU(id, false, start, end);
}

}  // namespace nookery
