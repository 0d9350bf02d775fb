/*
 * Draws the hint hand's points from an asset's stages. Both public getters go through one helper
 * that differs only in the list it reads, so start and end are drawn separately and list positions
 * are not paired.
 */
#include "src/tutorials/FTUAsset.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFExtensions.h"

namespace nookery {

ENGINE_REGISTER(FTUAsset)

namespace {
engine::Vector2 RandomPoint(const FTUAsset& asset, int stage, bool start) {
    // An unknown stage gives (0, 0) without a log line: with two stages, index 2 or -1 ends here.
    if (stage < 0 || stage >= static_cast<int>(asset.stages.size())) return {};
    const auto& list = start ? asset.stages[static_cast<size_t>(stage)].startPositions
                             : asset.stages[static_cast<size_t>(stage)].endPositions;
    if (list.empty()) {
        engine::Log::Error("FTUAsset {}: stage {} has no {}; the hand stays at (0, 0)",
                           asset.assetPath, stage, (start ? "startPositions" : "endPositions"));
        return {};
    }
    return Quillforge::QFExtensions::RandomItem(list);
}
}  // namespace

engine::Vector2 FTUAsset::GetRandomStartPosition(int stage) const { return RandomPoint(*this, stage, true); }

engine::Vector2 FTUAsset::GetRandomEndPosition(int stage) const { return RandomPoint(*this, stage, false); }

}  // namespace nookery
