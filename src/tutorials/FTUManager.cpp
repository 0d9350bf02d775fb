/*
 * Turns a minigame's hint request into a showing of the hand panel. A request looks up the asset,
 * checks whether it may start automatically, waits out the asset's delay in a routine, then passes
 * the panel the current stage and moves the index on. That index is shared by all minigames and is
 * not reset by a new request, so ResetStage has to be called to begin again at the first stage.
 * The post-tutorial record is kept apart from this flow.
 */
#include "src/tutorials/FTUManager.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "src/minigames/framework/Minigame.h"
#include "src/services/PanelLookup.h"
#include "src/tutorials/FTUHandPanel.h"

namespace nookery {

ENGINE_REGISTER(FTUManager)

void FTUManager::Awake() {
    PersistentSingleton::Awake();
    currentStage = 0;
    ftuAssets.clear();
    for (FTUAsset* asset : engine::Resources::LoadAll<FTUAsset>(kAssetFolder)) ftuAssets.emplace_back(asset);
}

FTUAsset* FTUManager::GetAssetByID(MinigameID id) const {
    // If two assets carry the same id, the first one loaded is used.
    for (auto& asset : ftuAssets)
        if (asset && asset->id == id) return asset.get();
    return nullptr;
}

void FTUManager::ShowFTU(MinigameID id, bool isAutomaticStart) {
    // Set before the checks below, so GetCurrentStage follows this minigame even when no hint is
    // shown, and has no stage when the asset is missing.
    currentAsset = GetAssetByID(id);
    engine::Log::Info("Showing FTU for " + engine::EnumName(id));
    FTUAsset* asset = currentAsset.get();
    if (!asset) return;  // no hint for this minigame
    if (isAutomaticStart && !asset->automaticallyStartFTU) return;
    StartRoutine(ShowRoutine(asset, false, {}, {}));
}

void FTUManager::ShowFTU(MinigameID id, bool isAutomaticStart, engine::Vector3 startPosition,
                         engine::Vector3 endPosition) {
    FTUAsset* asset = GetAssetByID(id);
    if (!asset) return;
    if (isAutomaticStart && !asset->automaticallyStartFTU) return;
    StartRoutine(ShowRoutine(asset, true, startPosition, endPosition));
}

engine::Routine FTUManager::ShowRoutine(engine::Ref<FTUAsset> asset, bool withPoints, engine::Vector3 start,
                                        engine::Vector3 end) {
    co_await engine::Seconds(asset ? asset->delayBeforeTutorialShows : 0.0f);
    // The asset is tested again because the reference may have become empty during the wait. The
    // stage is also read only now, so a ResetStage during the delay still takes effect.
    if (!asset) co_return;
    if (FTUHandPanel* panel = FindPanel<FTUHandPanel>()) {
        if (withPoints)
            panel->SetupShow(asset.get(), currentStage, start, end);
        else
            panel->SetupShow(asset.get(), currentStage);
    }
    AdvanceStage(*asset);
}

void FTUManager::AdvanceStage(const FTUAsset& asset) {
    // With three stages the index runs 0, 1, 2, 2. The cast to int matters for an empty list: 0 -
    // 1 gives -1 and the index stays, where an unsigned size would wrap to a huge value.
    if (currentStage < static_cast<int>(asset.stages.size()) - 1) ++currentStage;
}

FTUAsset::FTUStage& FTUManager::GetCurrentStage() {
    static FTUAsset::FTUStage none;
    FTUAsset* asset = currentAsset.get();
    if (!asset || currentStage < 0 || currentStage >= static_cast<int>(asset->stages.size())) {
        engine::Log::Error("FTUManager: no current hint stage");
        // The fallback is one static object returned by reference, so it is emptied each time to
        // drop anything an earlier caller wrote into it.
        none = {};
        return none;
    }
    return asset->stages[static_cast<size_t>(currentStage)];
}

void FTUManager::HideFTU() {
    if (PanelManager::Available()) PanelManager::Instance()->HidePanel<FTUHandPanel>();
}

void FTUManager::ShowUnboxingFTUHand() {
    engine::GameObject* hint = engine::GameObject::FindWithTag("ChallengeHint");
    Minigame* minigame = Minigame::IfAvailable();
    engine::Camera* camera = minigame ? minigame->MinigameCamera() : nullptr;
    if (!hint || !camera) {
        engine::Log::Error("FTUManager: no {} for the unboxing hint",
                           (hint ? "minigame camera" : "object tagged ChallengeHint"));
        return;
    }
    // Despite its name, SetupWorldShow is given a screen point here, so the projection has to
    // happen first.
    if (FTUHandPanel* panel = FindPanel<FTUHandPanel>())
        panel->SetupWorldShow(camera->WorldToScreenPoint(hint->transform()->position()));
}

void FTUManager::TrackPostFTU(std::optional<std::string> room, std::optional<std::string> roomTime,
                              std::optional<std::string> minigame, std::optional<std::string> minigameTime) {
    if (!TrackingPostFtu) return;
    auto keepFirst = [](std::optional<std::string>& slot, const std::optional<std::string>& value) {
        // Empty values never fill a slot: given "", "A" and "B" in turn, it keeps "A".
        if (value && !value->empty() && (!slot || slot->empty())) slot = value;
    };
    keepFirst(nextRoom, room);
    keepFirst(nextRoomTime, roomTime);
    keepFirst(nextMinigame, minigame);
    keepFirst(nextMinigameTime, minigameTime);
}

std::map<std::string, std::string> FTUManager::PostFTUData() const {
    return {{"Room", nextRoom.value_or("")},
            {"RoomTime", nextRoomTime.value_or("")},
            {"Minigame", nextMinigame.value_or("")},
            {"MinigameTime", nextMinigameTime.value_or("")}};
}

}  // namespace nookery
