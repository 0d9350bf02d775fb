#pragma once
// The persistent manager of the hint hands inside minigames: loads one FTUAsset per minigame from
// "FTUAssets", remembers the current asset and stage, shows a stage's hint on request and hides it. It also
// keeps the post-tutorial record (first values only) that the engagement service sends at quit.
//
// Scene set-up (main scene): { "type": "FTUManager", "TrackingPostFtu": false }
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "src/core/Singleton.h"
#include "src/tutorials/FTUAsset.h"

namespace nookery {

class FTUManager : public PersistentSingleton<FTUManager> {
    ENGINE_OBJECT(FTUManager, PersistentSingleton<FTUManager>)
public:
    static constexpr const char* kAssetFolder = "FTUAssets";

    bool TrackingPostFtu = false;  // a scene setting; nothing switches it on
    template <class V>
    void Fields(V& v) {
        v("TrackingPostFtu", TrackingPostFtu);
    }

    std::vector<engine::AssetRef<FTUAsset>> ftuAssets;
    engine::Ref<FTUAsset> currentAsset;
    int currentStage = 0;
    std::optional<std::string> nextRoom, nextRoomTime, nextMinigame, nextMinigameTime;

    void Awake() override;  // the singleton, stage 0, every asset of "FTUAssets"

    // Makes that minigame's asset current and, unless this is an automatic start of an asset that does not
    // start automatically, shows its current stage after the asset's delay and moves the stage on (the
    // last stage repeats).
    void ShowFTU(MinigameID id, bool isAutomaticStart);
    // The same test on that minigame's asset (the current asset stays), the hand moving between the points.
    void ShowFTU(MinigameID id, bool isAutomaticStart, engine::Vector3 startPosition, engine::Vector3 endPosition);
    // The current asset's stage at the current index; its point lists are the asset's own.
    FTUAsset::FTUStage& GetCurrentStage();
    FTUAsset* GetAssetByID(MinigameID id) const;
    void ResetStage() { currentStage = 0; }
    void HideFTU();
    // The tap hint over the object tagged "ChallengeHint".
    void ShowUnboxingFTUHand();
    // While tracking is on, each slot keeps the first non-empty value it is given.
    void TrackPostFTU(std::optional<std::string> room = std::nullopt,
                      std::optional<std::string> roomTime = std::nullopt,
                      std::optional<std::string> minigame = std::nullopt,
                      std::optional<std::string> minigameTime = std::nullopt);
    // "Room", "RoomTime", "Minigame", "MinigameTime" with the kept values (empty when none).
    std::map<std::string, std::string> PostFTUData() const;

private:
    engine::Routine ShowRoutine(engine::Ref<FTUAsset> asset, bool withPoints, engine::Vector3 start,
                                engine::Vector3 end);
    void AdvanceStage(const FTUAsset& asset);
};

}  // namespace nookery
