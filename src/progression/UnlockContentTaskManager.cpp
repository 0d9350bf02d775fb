/*
 * Carries play tasks from saved progress to reward. Start loads runtime copies and their counts
 * from the player prefs, and a day check, repeated at room loads, clears today's counts and draws
 * new active tasks once the day has run out. AddTaskProgress then changes a copy, writes it
 * straight back and, on completion, leaves the task in newlyCompletedTask for
 * AttemptRewardSequence to pick up after the scene switch. The active state lives twice, as stored
 * flags and as the activeTasks list, and GetTaskActive reads the flag rather than the list.
 */
#include "src/progression/UnlockContentTaskManager.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFExtensions.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/core/Util.h"
#include "src/progression/RewardSequenceAnimationPanel.h"
#include "src/progression/SubtaskManager.h"
#include "src/progression/UnlockContentTaskPanel.h"
#include "src/services/PanelLookup.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/services/RoomLinks.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {

using Quillforge::QFPlayerPrefs;

ENGINE_REGISTER(UnlockContentTaskManager)

std::string UnlockContentTaskManager::ProgressKey(MainTaskType type, SubTaskType subtask) {
    // TaskPack05 with Football gives Unlock_Content_Task/TaskPack05/Football/Goal_Progress.
    // Enumerator names are part of the key, so renaming one cuts players off from their saved
    // progress.
    return std::string(kKeyPrefix) + "/" + engine::EnumName(type) + "/" + engine::EnumName(subtask) + "/Goal_Progress";
}
std::string UnlockContentTaskManager::ProgressTodayKey(MainTaskType type, SubTaskType subtask) {
    return ProgressKey(type, subtask) + "_Today";
}
std::string UnlockContentTaskManager::ActiveKey(MainTaskType type) {
    return std::string(kKeyPrefix) + "/" + engine::EnumName(type) + "/Goal_Active";
}

bool UnlockContentTaskManager::MilestoneShows(const UnlockContentTask* task) {
    MilestoneManager* gate = MilestoneManager::Instance();
    return !gate || gate->CanShowItemCheck(task->milestoneTag);
}

void UnlockContentTaskManager::Start() {
    if (instance_.get() != this) return;  // a duplicate brought by a later scene goes at the end of the frame
    StartRoutine(StartRoutine_());
}

engine::Routine UnlockContentTaskManager::StartRoutine_() {
    Initialise();
    co_await engine::Until([] { return FindPanel<UnlockContentTaskPanel>() != nullptr; });
    if (RoomManager* rooms = RoomManager::Instance())
        rooms->onRoomLoaded.Add(this, &UnlockContentTaskManager::OnRoomLoaded);
    OnRoomLoaded();
}

void UnlockContentTaskManager::OnRoomLoaded() {
    CheckTaskResetTime();
    if (SubtaskManager::Available()) SubtaskManager::Instance()->SetupSubtasks();
}

// Loading must come before the day check: choosing tasks asks IsComplete, which needs the progress
// vectors filled. A missing template is skipped, so positions among the copies can then differ
// from those among the templates.
void UnlockContentTaskManager::Initialise() {
    unlockContentTasks.clear();
    for (size_t i = 0; i < unlockContentTaskTemplates.size(); ++i) {
        UnlockContentTask* tmpl = unlockContentTaskTemplates[i].get();
        if (!tmpl) {
            engine::Log::Error(this, "unlockContentTaskTemplates[{}] is missing; skipped", i);
            continue;
        }
        unlockContentTasks.push_back(engine::Instantiate(tmpl));
    }
    LoadAllTasks();
    CheckTaskResetTime();
    initialised = true;
}

void UnlockContentTaskManager::LoadAllTasks() {
    activeTasks.clear();
    for (auto& task : unlockContentTasks) {
        if (!task) continue;
        size_t n = task->subTaskTypes.size();
        task->goalProgress.assign(n, 0);
        task->goalProgressToday.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            task->goalProgress[i] = QFPlayerPrefs::GetInt(ProgressKey(task->taskType, task->subTaskTypes[i]), 0);
            task->goalProgressToday[i] =
                QFPlayerPrefs::GetInt(ProgressTodayKey(task->taskType, task->subTaskTypes[i]), 0);
        }
        // A flagged task whose milestone is hidden stays out of the list but keeps its flag, so it
        // can return on a later load once the milestone shows.
        if (QFPlayerPrefs::GetBool(ActiveKey(task->taskType), false) && MilestoneShows(task.get()))
            activeTasks.push_back(task);
    }
}

UnlockContentTask* UnlockContentTaskManager::GetTask(MainTaskType type) const {
    for (auto& task : unlockContentTasks)
        if (task && task->taskType == type) return task.get();
    return nullptr;
}

UnlockContentTask* UnlockContentTaskManager::GetTaskContaining(SubTaskType subtask) const {
    for (auto& task : unlockContentTasks)
        if (task && SubtaskIndexInTask(task.get(), subtask) >= 0) return task.get();
    return nullptr;
}

UnlockContentTask* UnlockContentTaskManager::GetTask(SubTaskType subtask) const {
    UnlockContentTask* task = GetTaskContaining(subtask);
    if (!task) engine::Log::Error("No task contains {}??", engine::EnumName(subtask));
    return task;
}

int UnlockContentTaskManager::SubtaskIndexInTask(const UnlockContentTask* task, SubTaskType subtask) {
    if (!task) return -1;
    auto it = std::find(task->subTaskTypes.begin(), task->subTaskTypes.end(), subtask);
    return it == task->subTaskTypes.end() ? -1 : static_cast<int>(it - task->subTaskTypes.begin());
}

bool UnlockContentTaskManager::GetTaskActive(const UnlockContentTask* task) const {
    if (!task || !MilestoneShows(task)) return false;
    return QFPlayerPrefs::GetBool(ActiveKey(task->taskType), false);
}

// A new day runs from the moment this check notices that the old one has ended: a reset at 08:00
// lasts to 00:00, but if the next check comes at 10:00, the new day ends at 02:00. With no stored
// date, MinValue puts the end far in the past, so a first run resets at once and picks tasks.
void UnlockContentTaskManager::CheckTaskResetTime() {
    lastReset = QFPlayerPrefs::GetDate(kLastResetKey, DateTime::MinValue());
    resetTime = lastReset.AddSeconds(kDayLengthHours * 3600.0);
    DateTime now = DateTime::Now();
    if (now < resetTime) return;
    lastReset = now;
    resetTime = now.AddSeconds(kDayLengthHours * 3600.0);
    for (auto& task : unlockContentTasks) {
        if (!task) continue;
        // Memory and prefs are cleared together, or a later LoadAllTasks would bring the old day's
        // counts back.
        task->goalProgressToday.assign(task->subTaskTypes.size(), 0);
        for (SubTaskType subtask : task->subTaskTypes)
            QFPlayerPrefs::SetInt(ProgressTodayKey(task->taskType, subtask), 0);
    }
    QFPlayerPrefs::SetDate(kLastResetKey, lastReset);
    SelectNewTasks();
}

void UnlockContentTaskManager::SelectNewTasks() {
    activeTasks.clear();
    std::vector<TaskPtr> candidates;
    for (auto& task : unlockContentTasks)
        if (task && !task->IsComplete()) candidates.push_back(task);
    // The order matters when a task hidden by its milestone is passed over in the draw: its share
    // falls to the next visible one.
    Quillforge::QFExtensions::Shuffle(candidates);

    if (static_cast<int>(candidates.size()) > maxActiveTasks) {
        for (auto& task : unlockContentTasks)
            if (task) QFPlayerPrefs::SetBool(ActiveKey(task->taskType), false);
        QFPlayerPrefs::Save();
        float total = 0;
        for (auto& c : candidates) total += c->ChanceToAppear();
        // With chances 0.5, 0.3 and 0.2 the total is 1.0. For r = 0.6 the first span ends at 0.5
        // and is passed, the second ends at 0.8 and is taken; the total drops to 0.7 for the next
        // draw.
        float r = engine::Random::Range(0.0f, total);
        // A pass whose walk finds no visible task adds nothing, so fewer than maxActiveTasks can
        // end up active.
        for (int pass = 0; pass < maxActiveTasks; ++pass) {
            float s = 0;
            for (size_t i = 0; i < candidates.size(); ++i) {
                // Held by value: erase shifts the vector, and a reference would then no longer
                // name the chosen task, which is still needed for its flag.
                TaskPtr c = candidates[i];
                float chance = c->ChanceToAppear();
                if (r < s + chance && MilestoneShows(c.get())) {
                    activeTasks.push_back(c);
                    candidates.erase(candidates.begin() + static_cast<long>(i));
                    total -= chance;
                    r = engine::Random::Range(0.0f, total);
                    QFPlayerPrefs::SetBool(ActiveKey(c->taskType), true);
                    break;
                }
                s += chance;  // not reached yet, or hidden by its milestone: the walk goes on
            }
        }
    } else {
        for (auto& task : unlockContentTasks)
            if (task) QFPlayerPrefs::SetBool(ActiveKey(task->taskType), true);
        QFPlayerPrefs::Save();
        activeTasks = candidates;
    }

    std::vector<std::string> names;
    for (auto& task : activeTasks) names.push_back(engine::EnumName(task->taskType));
    Util::Print(names, "== Active Tasks Updated ==");
}

void UnlockContentTaskManager::SaveTaskProgress(UnlockContentTask* task, bool /*save*/) {
    if (!task) return;
    for (size_t i = 0; i < task->subTaskTypes.size(); ++i) {
        SubTaskType subtask = task->subTaskTypes[i];
        QFPlayerPrefs::SetInt(ProgressKey(task->taskType, subtask),
                              i < task->goalProgress.size() ? task->goalProgress[i] : 0);
        QFPlayerPrefs::SetInt(ProgressTodayKey(task->taskType, subtask),
                              i < task->goalProgressToday.size() ? task->goalProgressToday[i] : 0);
    }
    QFPlayerPrefs::Save();
}

void UnlockContentTaskManager::AddTaskProgress(MainTaskType type, SubTaskType subtask, int progress) {
    UnlockContentTask* task = GetTask(type);
    int index = SubtaskIndexInTask(task, subtask);
    // An unknown task, a subtask the task does not hold, a daily cap already reached or a finished
    // task drops the progress, with no event sent.
    if (!task || index < 0 || !task->CanProgress()) return;
    auto* analytics =
        Quillforge::QFAnalyticsManager::IfAvailable();
    if (analytics) analytics->SendSubtaskCompletedEvent(engine::EnumName(subtask), ActiveRoomName());

    size_t i = static_cast<size_t>(index);
    if (task->goalProgress.size() <= i) task->goalProgress.resize(task->subTaskTypes.size(), 0);
    if (task->goalProgressToday.size() <= i) task->goalProgressToday.resize(task->subTaskTypes.size(), 0);
    task->goalProgress[i] += progress;
    task->goalProgressToday[i] += progress;
    SaveTaskProgress(task);

    // CanProgress was true on entry, so this fires on the step that ends the day's progress: with
    // a cap of 3, the third single step, even if the task is not complete.
    if (!task->CanProgress() && analytics) analytics->SendTaskCompletedEvent(engine::EnumName(type), ActiveRoomName());

    if (!task->IsComplete()) {
        // The experience bar (task panel) shows the award for this subtask.
        return;
    }
    newlyCompletedTask = task;
    // To the overworld, where AttemptRewardSequence plays the reward once the scene has loaded.
    if (RoomManager* rooms = RoomManager::Instance()) rooms->SwitchScene(RoomNames::Overworld);
    if (auto* bundle = dynamic_cast<MetagameBundleUnlockContentTask*>(task)) bundle->UnlockMetagameBundle();
    if (analytics) analytics->SendRewardUnlockedEvent(engine::EnumName(type), "task_complete");
}

void UnlockContentTaskManager::AttemptRewardSequence() {
    UnlockContentTask* task = newlyCompletedTask.get();
    if (!task) return;
    if (auto* panel = FindPanel<RewardSequenceAnimationPanel>())
        panel->RewardSequence(task->rewardSequenceSpriteReference, task->rewardUnlockRoom, task->taskType);
    else
        engine::Log::Error("UnlockContentTaskManager: no RewardSequenceAnimationPanel to show the reward of {}",
                           engine::EnumName(task->taskType));
    // Cleared even when no panel was found, so the sequence is tried once and a later load does
    // not repeat it.
    newlyCompletedTask = nullptr;
}

// Changes the stored flags alone: GetTaskActive sees them at once, while activeTasks keeps its
// contents until it is next rebuilt.
void UnlockContentTaskManager::ToggleAllTasksActive(bool active) {
    for (auto& task : unlockContentTasks)
        if (task) QFPlayerPrefs::SetBool(ActiveKey(task->taskType), active);
    QFPlayerPrefs::Save();
}

void UnlockContentTaskManager::DebugSelectNewTasks() { SelectNewTasks(); }

// A task that is complete or hidden by its milestone is not forced active, so the list can end up
// empty. The lifted cap lets the chosen task be finished in one day.
void UnlockContentTaskManager::DebugSelectNewTasksByType(MainTaskType type) {
    for (auto& task : unlockContentTasks)
        if (task) QFPlayerPrefs::SetBool(ActiveKey(task->taskType), false);
    QFPlayerPrefs::Save();
    activeTasks.clear();
    for (auto& task : unlockContentTasks) {
        if (!task || task->taskType != type || task->IsComplete() || !MilestoneShows(task.get())) continue;
        activeTasks.push_back(task);
        QFPlayerPrefs::SetBool(ActiveKey(task->taskType), true);
        task->AllowAllTasksActive();
    }
    if (SubtaskManager::Available()) {
        SubtaskManager::Instance()->Debug_ClearAllActiveSubtasks();
        SubtaskManager::Instance()->Debug_SetupTasks();
    }
    QFPlayerPrefs::Save();
}

// The stored date goes back ten days and one hour, 241 hours, well past the 16-hour day. It has to
// be stored before CheckTaskResetTime, which reads the date from the prefs and not from the
// members.
void UnlockContentTaskManager::DebugForceNextDay() {
    DateTime past = DateTime::Now().AddSeconds(-(10.0 * 24 + 1) * 3600.0);
    QFPlayerPrefs::SetDate(kLastResetKey, past);
    resetTime = past.AddSeconds(2.0 * 24 * 3600.0);
    for (auto& task : unlockContentTasks)
        if (task)
            for (SubTaskType subtask : task->subTaskTypes)
                QFPlayerPrefs::SetInt(ProgressTodayKey(task->taskType, subtask), 0);
    LoadAllTasks();
    CheckTaskResetTime();
    if (SubtaskManager::Available()) SubtaskManager::Instance()->SetupSubtasks();
}

void UnlockContentTaskManager::DebugEasyTasks() {
    for (auto& task : unlockContentTasks) {
        if (!task) continue;
        // Builds goals_ if that has not happened yet; otherwise the loop below would have nothing
        // to lower.
        task->Goals();
        // Progress 2 of 5 gets the goal 3, one step away; a goal already reached is left alone.
        for (size_t i = 0; i < task->goals_.size() && i < task->goalProgress.size(); ++i)
            if (task->goalProgress[i] < task->goals_[i]) task->goals_[i] = task->goalProgress[i] + 1;
    }
}

// The stored active flags are left; the missing reset date then makes CheckTaskResetTime choose
// afresh. LoadAllTasks comes first, so that tasks finished before are judged on zeroed progress
// and can be candidates again.
void UnlockContentTaskManager::DebugResetPrefs() {
    for (auto& task : unlockContentTasks) {
        if (!task) continue;
        for (SubTaskType subtask : task->subTaskTypes) {
            QFPlayerPrefs::DeleteKey(ProgressKey(task->taskType, subtask));
            QFPlayerPrefs::DeleteKey(ProgressTodayKey(task->taskType, subtask));
        }
    }
    QFPlayerPrefs::DeleteKey(kLastResetKey);
    QFPlayerPrefs::Save();
    LoadAllTasks();
    CheckTaskResetTime();
}

// Gives what is left to the goal: goal 4 with progress 1 gives 3, and progress past the goal gives
// a negative number. An unknown task falls out through the index of -1.
int UnlockContentTaskManager::DEBUG_GetMaxProgressForSubTask(MainTaskType type, SubTaskType subtask) const {
    UnlockContentTask* task = GetTask(type);
    int index = SubtaskIndexInTask(task, subtask);
    if (index < 0) return 0;
    size_t i = static_cast<size_t>(index);
    const auto& goals = task->Goals();
    int progress = i < task->goalProgress.size() ? task->goalProgress[i] : 0;
    return (i < goals.size() ? goals[i] : 0) - progress;
}

}  // namespace nookery
