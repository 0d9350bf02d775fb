#pragma once
// The persistent manager of the play tasks. It owns runtime copies of every task asset, loads and saves
// their progress under "Unlock_Content_Task/...", starts a new day 16 hours after the previous one and
// then picks up to `maxActiveTasks` active tasks at random by weight, adds progress when a subtask is met,
// and on completion sends the player to the overworld, where the reward sequence plays.
//
// Scene set-up (main scene); with no task listed, no task is ever active:
//   { "type": "UnlockContentTaskManager", "maxActiveTasks": 3,
//     "unlockContentTaskTemplates": ["Tasks/TaskPack00", "Tasks/TaskPack05"] }
#include <string>
#include <vector>

#include "src/core/DateTime.h"
#include "src/core/Singleton.h"
#include "src/progression/UnlockContentTask.h"

namespace nookery {

class UnlockContentTaskManager : public PersistentSingleton<UnlockContentTaskManager> {
    ENGINE_OBJECT(UnlockContentTaskManager, PersistentSingleton<UnlockContentTaskManager>)
public:
    using MainTaskType = UnlockContentTask::MainTaskType;
    using SubTaskType = UnlockContentTask::SubTaskType;
    using TaskRewardType = UnlockContentTask::TaskRewardType;
    using TaskPtr = engine::Ref<UnlockContentTask>;

    static constexpr const char* kKeyPrefix = "Unlock_Content_Task";
    static constexpr const char* kLastResetKey = "Unlock_Content_Task/Last_Reset";
    static constexpr double kDayLengthHours = 16.0;

    std::vector<engine::AssetRef<UnlockContentTask>> unlockContentTaskTemplates;  // every task, in order
    int maxActiveTasks = 3;
    template <class V>
    void Fields(V& v) {
        v("unlockContentTaskTemplates", unlockContentTaskTemplates);
        v("maxActiveTasks", maxActiveTasks);
    }

    // Live state.
    std::vector<TaskPtr> unlockContentTasks;  // runtime copies of the templates, same order
    std::vector<TaskPtr> activeTasks;         // today's active tasks
    std::vector<MainTaskType> ignoreTasks;    // stays empty: no remote configuration is applied
    DateTime lastReset;
    DateTime resetTime;
    bool initialised = false;
    TaskPtr newlyCompletedTask;  // completed last, waiting for its reward sequence

    void Start() override;

    // Lookups.
    UnlockContentTask* GetTask(MainTaskType type) const;
    // The first task holding the subtask; logs "No task contains {0}??" when none does.
    UnlockContentTask* GetTask(SubTaskType subtask) const;
    UnlockContentTask* GetTaskContaining(SubTaskType subtask) const;
    static int SubtaskIndexInTask(const UnlockContentTask* task, SubTaskType subtask);
    // False for none or a task whose milestone is not shown; else its stored "Goal_Active" flag.
    bool GetTaskActive(const UnlockContentTask* task) const;

    // Progress.
    void CheckTaskResetTime();
    // Adds to the subtask's progress and today's progress when the task can progress, saves, reports
    // analytics and shows the experience bar, or, when the task is now complete, heads for its reward.
    void AddTaskProgress(MainTaskType type, SubTaskType subtask, int progress = 1);
    void SaveTaskProgress(UnlockContentTask* task, bool save = true);
    // After an overworld load: plays the reward of a task completed since, once.
    void AttemptRewardSequence();
    // Stores the flag as every task's "Goal_Active" and saves.
    void ToggleAllTasksActive(bool active);

    // Debug panel.
    void DebugSelectNewTasks();
    void DebugSelectNewTasksByType(MainTaskType type);
    void DebugForceNextDay();
    void DebugEasyTasks();
    void DebugResetPrefs();
    int DEBUG_GetMaxProgressForSubTask(MainTaskType type, SubTaskType subtask) const;

    // Keys.
    static std::string ProgressKey(MainTaskType type, SubTaskType subtask);
    static std::string ProgressTodayKey(MainTaskType type, SubTaskType subtask);
    static std::string ActiveKey(MainTaskType type);

private:
    engine::Routine StartRoutine_();
    void Initialise();
    void LoadAllTasks();
    void SelectNewTasks();
    void OnRoomLoaded();
    static bool MilestoneShows(const UnlockContentTask* task);
};

}  // namespace nookery
