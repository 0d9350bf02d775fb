#pragma once
// A play task: one data asset per toy pack (assets/data/Tasks/<name>.json). It lists the subtasks the child
// completes by playing and the reward it unlocks. The task manager plays with runtime copies of the assets,
// which also hold the live progress; the assets themselves are never changed.
//
//   { "type": "UnlockContentTask", "taskType": "TaskPack05", "subTaskTypes": ["Football", "TennisBall"],
//     "interactionsNeeded": 4, "maxProgressPerDay": 3, "chanceToAppearPercent": 50,
//     "rewardType": "RoomObject", "rewardUnlockRoom": "Playroom", "milestoneTag": "Legacy" }
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"
#include "src/core/MilestoneManager.h"
#include "src/progression/RewardSequenceAnimationPanel.h"
#include "src/progression/TaskTypes.h"

namespace nookery {

class UnlockContentTask : public engine::Asset, public UnlockContentTaskTypes {
    ENGINE_OBJECT(UnlockContentTask, engine::Asset)
public:
    // Settings.
    MilestoneManager::Milestone milestoneTag = MilestoneManager::Milestone::Legacy;
    engine::AssetReference spriteReference;
    engine::AssetReference primaryPackagingImage;
    engine::AssetReference rewardSequenceSpriteReference;
    MainTaskType taskType = MainTaskType::TaskPack00;
    std::vector<SubTaskType> subTaskTypes;
    std::vector<engine::Sprite*> subTaskSprites;  // parallel to subTaskTypes
    std::vector<engine::AssetReference> subTaskSpriteReferences;
    RewardSequenceAnimationPanel::RewardRoom rewardUnlockRoom = RewardSequenceAnimationPanel::RewardRoom::Undefined;
    TaskRewardType rewardType = TaskRewardType::Unassigned;
    bool showOutfitFTUOnUnlock = false;
    int interactionsNeeded = 0;
    int maxProgressPerDay = 0;  // at least 1 for the task ever to progress
    float chanceToAppearPercent = 0;
    template <class V>
    void Fields(V& v) {
        v("milestoneTag", milestoneTag);
        v("spriteReference", spriteReference);
        v("primaryPackagingImage", primaryPackagingImage);
        v("rewardSequenceSpriteReference", rewardSequenceSpriteReference);
        v("taskType", taskType);
        v("subTaskTypes", subTaskTypes);
        v("subTaskSprites", subTaskSprites);
        v("subTaskSpriteReferences", subTaskSpriteReferences);
        v("rewardUnlockRoom", rewardUnlockRoom);
        v("rewardType", rewardType);
        v("showOutfitFTUOnUnlock", showOutfitFTUOnUnlock);
        v("interactionsNeeded", interactionsNeeded);
        v("maxProgressPerDay", maxProgressPerDay);
        v("chanceToAppearPercent", chanceToAppearPercent);
    }

    // Live state of a runtime copy, one entry per subtask.
    std::vector<int> goalProgress;       // total progress
    std::vector<int> goalProgressToday;  // progress since the last daily reset

    // The goal of each subtask: the interactions shared out evenly (halves round to even), worked out on
    // first use and then kept.
    const std::vector<int>& Goals();
    // Every subtask's progress has reached its goal.
    bool IsComplete();
    // Today's progress is below the daily cap and the task is not complete.
    bool CanProgress();
    int progressPerDayCount() const;
    float ChanceToAppear() const { return chanceToAppearPercent * 0.01f; }
    int GetSubtaskGoalProgress(SubTaskType subtask) const;
    // Debug: lifts the daily cap to the sum of the goals.
    void AllowAllTasksActive();

private:
    friend class UnlockContentTaskManager;  // the debug panel's easy goals
    std::vector<int> goals_;
    bool goalsBuilt_ = false;
};

// A task that goes with a decorating pack.
class MetagameBundleUnlockContentTask : public UnlockContentTask {
    ENGINE_OBJECT(MetagameBundleUnlockContentTask, UnlockContentTask)
public:
    int metagameItemPack = 0;  // the decorating pack's number
    template <class V>
    void Fields(V& v) {
        v("metagameItemPack", metagameItemPack);
    }
    // Every pack is available from the start; completion only re-sorts the current room's catalogue.
    void UnlockMetagameBundle();
};

}  // namespace nookery
