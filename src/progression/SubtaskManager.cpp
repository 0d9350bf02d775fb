/*
 * Rebuilds the offer lists from the active tasks, then tells the listeners. The event is raised
 * even when there is no task manager, so listeners also learn that the lists are now empty.
 */
#include "src/progression/SubtaskManager.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "src/progression/UnlockContentTaskManager.h"

namespace nookery {

ENGINE_REGISTER(SubtaskManager)

std::vector<SubtaskManager::SubTaskType> SubtaskManager::GetActiveSubtasks(UnlockContentTask& task) {
    std::vector<SubTaskType> list = task.subTaskTypes;
    // Sorts a copy, leaving the task's own order alone. Least progress comes first and ties keep
    // that order: progress 2, 0, 0 puts the second and third subtasks in front.
    std::stable_sort(list.begin(), list.end(), [&](SubTaskType a, SubTaskType b) {
        return task.GetSubtaskGoalProgress(a) < task.GetSubtaskGoalProgress(b);
    });
    // With a cap of 3 and 1 done today, 2 offers remain; with 4 done, the difference of -1 is
    // raised to 0 and the list is emptied.
    int allowed = std::max(task.maxProgressPerDay - task.progressPerDayCount(), 0);
    if (static_cast<int>(list.size()) > allowed) list.resize(static_cast<size_t>(allowed));
    return list;
}

void SubtaskManager::SetupSubtasks() { Rebuild(false); }

void SubtaskManager::Debug_SetupTasks() { Rebuild(true); }

void SubtaskManager::Rebuild(bool /*debug*/) {
    ActiveTasks.clear();
    if (UnlockContentTaskManager* tasks = UnlockContentTaskManager::Instance()) {
        for (auto& task : tasks->activeTasks) {
            if (!task || !task->CanProgress() || task->taskType == MainTaskType::TaskPack10) continue;
            bool present =
                std::any_of(ActiveTasks.begin(), ActiveTasks.end(), [&](auto& e) { return e.first == task->taskType; });
            if (present) continue;
            ActiveTasks.emplace_back(task->taskType, GetActiveSubtasks(*task));
        }
    }
    // The minigame tour (TaskPack10) adds its room visits here once its selection manager is in the game.
    onTasksRefresh.Invoke();
}

}  // namespace nookery
