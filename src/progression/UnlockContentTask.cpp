/*
 * Works out a task's goals and judges its progress against them. Goals() supplies IsComplete,
 * which CanProgress combines with the daily cap. The progress vectors run parallel to subTaskTypes
 * and must be sized before completion is asked for.
 */
#include "src/progression/UnlockContentTask.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/decorating/MetaGameItemManager.h"

namespace nookery {

ENGINE_REGISTER(UnlockContentTask)
ENGINE_REGISTER(MetagameBundleUnlockContentTask)

const std::vector<int>& UnlockContentTask::Goals() {
    if (!goalsBuilt_) {
        // Single precision and the default rounding (halves to even), as the goals were always worked out.
        float share = static_cast<float>(std::max(interactionsNeeded, 1)) /
                      static_cast<float>(std::max(static_cast<int>(subTaskTypes.size()), 1));
        // Five interactions over two subtasks give 2.5 and a goal of 2, seven give 3.5 and a goal
        // of 4; one over two gives 0, which counts as reached from the start.
        int goal = static_cast<int>(std::nearbyint(share));
        goals_.assign(subTaskTypes.size(), goal);
        goalsBuilt_ = true;
    }
    return goals_;
}

bool UnlockContentTask::IsComplete() {
    const auto& goals = Goals();
    // An empty goalProgress passes the loop untested and counts as complete.
    for (size_t i = 0; i < goalProgress.size(); ++i) {
        int goal = i < goals.size() ? goals[i] : 0;
        if (goalProgress[i] < goal) return false;
    }
    return true;
}

int UnlockContentTask::progressPerDayCount() const {
    return std::accumulate(goalProgressToday.begin(), goalProgressToday.end(), 0);
}

// The cap is tested before progress is added, so a step larger than 1 can carry the day's sum past
// it.
bool UnlockContentTask::CanProgress() { return progressPerDayCount() < maxProgressPerDay && !IsComplete(); }

int UnlockContentTask::GetSubtaskGoalProgress(SubTaskType subtask) const {
    auto it = std::find(subTaskTypes.begin(), subTaskTypes.end(), subtask);
    if (it == subTaskTypes.end()) return 0;
    size_t index = static_cast<size_t>(it - subTaskTypes.begin());
    return index < goalProgress.size() ? goalProgress[index] : 0;
}

void UnlockContentTask::AllowAllTasksActive() {
    const auto& goals = Goals();
    maxProgressPerDay = std::accumulate(goals.begin(), goals.end(), 0);
}

void MetagameBundleUnlockContentTask::UnlockMetagameBundle() {
    if (!IsComplete()) return;
    if (MetaGameItemManager::Available()) MetaGameItemManager::Instance()->SortCurrentRoomScriptables();
}

}  // namespace nookery
