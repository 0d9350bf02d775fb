#pragma once
// The subtasks each active task offers today: per task, the ordered list of what it may offer; the first
// entry is the one the child is asked to do now. Every rebuild raises onTasksRefresh, on which the subtask
// components show or drop their hint bubbles.
//
// Scene set-up (main scene): { "type": "SubtaskManager" }
#include <utility>
#include <vector>

#include "engine/object/Event.h"
#include "src/core/Singleton.h"
#include "src/progression/UnlockContentTask.h"

namespace nookery {

class SubtaskManager : public PersistentSingleton<SubtaskManager> {
    ENGINE_OBJECT(SubtaskManager, PersistentSingleton<SubtaskManager>)
public:
    using MainTaskType = UnlockContentTask::MainTaskType;
    using SubTaskType = UnlockContentTask::SubTaskType;
    using OnTasksRefresh = engine::Event<>;

    // Task type to its offer list, in the order the tasks were added.
    std::vector<std::pair<MainTaskType, std::vector<SubTaskType>>> ActiveTasks;
    OnTasksRefresh onTasksRefresh;

    // Rebuilds the offer lists of every active task that can progress and raises onTasksRefresh.
    void SetupSubtasks();
    // The subtasks sorted by total progress (stable), cut to what today's cap still allows.
    static std::vector<SubTaskType> GetActiveSubtasks(UnlockContentTask& task);
    // The same rebuild; the minigame tour is added only when its task is active and can progress.
    void Debug_SetupTasks();
    void Debug_ClearAllActiveSubtasks() { ActiveTasks.clear(); }

private:
    void Rebuild(bool debug);
};

}  // namespace nookery
