/*
 * Carries out developer commands on the game's managers and mirrors the log into a text label.
 * Each command looks up the managers it needs when pressed and skips the work of one that is not
 * available. Task commands share ActivateAllTasks and NearlyFinish, and the dropdown filled in
 * Awake picks the task type for two of them. Commands that need the overworld afterwards finish
 * with Home, which must come last because it also hides the panel.
 */
#include "src/shell/ui/panels/DebugPanel.h"

#include <unistd.h>

#include "engine/app/Platform.h"
#include "engine/base/Log.h"
#include "engine/device/Clipboard.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/MilestoneManager.h"
#include "src/core/QFLog.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/progression/SubtaskManager.h"
#include "src/progression/UnlockContentTaskManager.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/seasonal/SeasonalEventManager.h"
#include "src/shell/ui/panels/PanelByName.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUController.h"
#include "src/tutorials/FTUHandPanel.h"
#include "src/tutorials/IndividualFTU.h"

namespace nookery {

ENGINE_REGISTER(DebugPanel)
ENGINE_METHOD(DebugPanel, CopyDebug)
ENGINE_METHOD(DebugPanel, LogOutDeviceInfo)
ENGINE_METHOD(DebugPanel, SkipFTU)
ENGINE_METHOD(DebugPanel, DebugActivateAllTasks)
ENGINE_METHOD(DebugPanel, NearlyFinishAllTasks)
ENGINE_METHOD(DebugPanel, NearlyFinishDropdownTask)
ENGINE_METHOD(DebugPanel, DebugEasyTaskUnlocks)
ENGINE_METHOD(DebugPanel, ResetTaskPrefs)
ENGINE_METHOD(DebugPanel, SelectNewActiveTasks)
ENGINE_METHOD(DebugPanel, SelectNewActiveTasksByType)
ENGINE_METHOD(DebugPanel, ForceNewDay)
ENGINE_METHOD(DebugPanel, ResetPlayerPrefs)
ENGINE_METHOD(DebugPanel, TriggerPhotosCollectedPanel)
ENGINE_METHOD(DebugPanel, ChangeActiveMilestone_Legacy)
ENGINE_METHOD(DebugPanel, ChangeActiveMilestone_Optimisation2023)
ENGINE_METHOD(DebugPanel, ChangeActiveMilestone_TechUpdate2023)
ENGINE_METHOD(DebugPanel, ChangeActiveMilestone_TW5)
ENGINE_METHOD(DebugPanel, SeasonalEvent_Easter)
ENGINE_METHOD(DebugPanel, SeasonalEvent_Christmas)

namespace {
using MainTaskType = UnlockContentTaskManager::MainTaskType;

// Adds each subtask's remaining progress but one, and stores goal - 1 as its total and today's progress.
void NearlyFinish(UnlockContentTaskManager& m, UnlockContentTask& task) {
    const std::vector<int>& goals = task.Goals();
    for (size_t i = 0; i < task.subTaskTypes.size(); ++i) {
        auto sub = task.subTaskTypes[i];
        // A subtask with 10 left gets 9 here; with 1 or 0 left, nothing is added.
        int add = m.DEBUG_GetMaxProgressForSubTask(task.taskType, sub) - 1;
        if (add > 0) m.AddTaskProgress(task.taskType, sub, add);
        // A subtask without a goal of its own counts as goal 0, which the clamp below stores as 0
        // and not -1.
        int goal = i < goals.size() ? goals[i] : 0;
        // The progress lists may be shorter than the subtask list, so they grow to hold index i
        // before it is written.
        if (task.goalProgress.size() <= i) task.goalProgress.resize(i + 1, 0);
        if (task.goalProgressToday.size() <= i) task.goalProgressToday.resize(i + 1, 0);
        // Set outright after AddTaskProgress, so these two counts do not depend on what was there
        // before: a goal of 5 stores 4 in both.
        task.goalProgress[i] = task.goalProgressToday[i] = std::max(0, goal - 1);
    }
    // Saved once, after all subtasks have their final counts.
    m.SaveTaskProgress(&task);
}
}  // namespace

// The options are added in the order of EnumValues, because the dropdown commands use the selected
// index to look up the type in that same list. Sorting or filtering the names here would make them
// act on the wrong task.
void DebugPanel::Awake() {
    if (engine::ui::Dropdown* d = taskDropDown.get()) {
        d->ClearOptions();
        std::vector<std::string> names;
        for (MainTaskType t : engine::EnumValues<MainTaskType>()) names.emplace_back(engine::EnumName(t));
        d->AddOptions(names);
    }
    Panel::Awake();
}

// ---- Console ----

void DebugPanel::WriteDebugLine(const std::string& text, const std::string&, engine::LogLevel level) {
    // When the console does not take the line, its text is unchanged and the label is left alone.
    // The console keeps its text even when no label is set.
    if (!console_.Write(text, level)) return;
    if (engine::ui::Text* t = debugTextMesh.get()) t->text = console_.Text();
}

// Goes to the engine log and does not write to the console directly.
void DebugPanel::WriteDebugLine(const std::string& text) { engine::Log::Info("DEBUG: " + text); }

void DebugPanel::CopyDebug() { engine::Clipboard::SetText(console_.Text()); }

void DebugPanel::LogOutDeviceInfo() {
    const engine::PlatformInfo& info = engine::Platform::Get();
    char host[256] = {};
    // The buffer starts zeroed and its last byte is withheld from the call, so a host name cut
    // short still ends in a zero. On failure the name is logged as empty.
    if (gethostname(host, sizeof host - 1) != 0) host[0] = 0;
    Quillforge::QFLog::LogError("MODEL: " + info.deviceModel);
    Quillforge::QFLog::LogError(fmt::format("TYPE: {0}", static_cast<int>(info.deviceType)));
    Quillforge::QFLog::LogError("NAME: " + std::string(host));
}

// ---- Commands ----

void DebugPanel::Home() {
    // Without a room manager the panel still hides.
    if (RoomManager* r = RoomManager::IfAvailable()) r->SwitchScene(RoomNames::Overworld);
    Hide();
}

void DebugPanel::SkipFTU(int stage) {
    // The position in this list is the stage number the button passes, so stage 2 completes
    // Photobooth, while -1 or 5 skips every tutorial. A new entry also needs the bound of 5 below
    // raised.
    static const FTUType kStages[] = {FTUType::Beginner, FTUType::Traversal, FTUType::Photobooth, FTUType::Metagame,
                                      FTUType::ClickOnCharacter};
    if (FTUController* f = FTUController::IfAvailable()) {
        if (stage >= 0 && stage < 5) {
            FTUType type = kStages[stage];
            // A tutorial the controller does not hold is only logged; saving and going home still
            // follow.
            if (IndividualFTU* ftu = f->GetFTU(type)) ftu->CompleteFTU();
            else engine::Log::Error(this, "there is no {} tutorial to complete", engine::EnumName(type));
        } else {
            f->SkipAllFTUs();
        }
    }
    Quillforge::QFPlayerPrefs::Save();
    PanelManager* pm = PanelManager::IfAvailable();
    // The hand is hidden here as well, so it does not stay on screen after its tutorial has been
    // skipped.
    if (pm && pm->GetPanel<FTUHandPanel>()) pm->HidePanel<FTUHandPanel>();
    Home();
}

// Stays on the panel, so that callers can do more work before they go home.
void DebugPanel::ActivateAllTasks() {
    UnlockContentTaskManager* m = UnlockContentTaskManager::IfAvailable();
    if (!m) return;
    // The limit is raised to the number of tasks before the selection below runs: 12 tasks give a
    // limit of 12.
    m->maxActiveTasks = static_cast<int>(m->unlockContentTasks.size());
    // Without a milestone manager no task is held back by its milestone tag.
    MilestoneManager* milestones = MilestoneManager::Instance();
    for (auto& ref : m->unlockContentTasks)
        if (UnlockContentTask* t = ref.get(); t && (!milestones || milestones->CanShowItemCheck(t->milestoneTag)))
            t->AllowAllTasksActive();
    m->ToggleAllTasksActive(true);
    m->DebugSelectNewTasks();
    // Subtasks are set up last, after the new tasks have been selected.
    if (SubtaskManager* s = SubtaskManager::IfAvailable()) s->SetupSubtasks();
}

void DebugPanel::DebugActivateAllTasks() {
    ActivateAllTasks();
    Home();
}

void DebugPanel::NearlyFinishAllTasks() {
    ActivateAllTasks();
    // Unlike the activation, this loop does not test the milestone tag, so tasks of other
    // milestones are nearly finished too.
    if (UnlockContentTaskManager* m = UnlockContentTaskManager::IfAvailable())
        for (auto& ref : m->unlockContentTasks)
            if (UnlockContentTask* t = ref.get()) NearlyFinish(*m, *t);
    Home();  // once: the activation above no longer goes home by itself
}

void DebugPanel::NearlyFinishDropdownTask() {
    engine::ui::Dropdown* d = taskDropDown.get();
    UnlockContentTaskManager* m = UnlockContentTaskManager::IfAvailable();
    if (!d || !m) return;
    auto values = engine::EnumValues<MainTaskType>();
    // An index outside the enum's values ends the command with nothing changed and the panel still
    // open.
    if (d->value() < 0 || d->value() >= static_cast<int>(values.size())) return;
    MainTaskType type = values[static_cast<size_t>(d->value())];
    // The type is selected first, then its progress is raised. If the manager has no task of that
    // type, only the selection is made.
    m->DebugSelectNewTasksByType(type);
    if (UnlockContentTask* t = m->GetTask(type)) NearlyFinish(*m, *t);
    Home();
}

void DebugPanel::DebugEasyTaskUnlocks() {
    if (auto* m = UnlockContentTaskManager::IfAvailable()) m->DebugEasyTasks();
    Home();
}

void DebugPanel::ResetTaskPrefs() {
    if (auto* m = UnlockContentTaskManager::IfAvailable()) m->DebugResetPrefs();
    Home();
}

void DebugPanel::SelectNewActiveTasks() {
    if (auto* m = UnlockContentTaskManager::IfAvailable()) m->DebugSelectNewTasks();
    Home();
}

void DebugPanel::SelectNewActiveTasksByType() {
    engine::ui::Dropdown* d = taskDropDown.get();
    UnlockContentTaskManager* m = UnlockContentTaskManager::IfAvailable();
    if (!d || !m) return;
    auto values = engine::EnumValues<MainTaskType>();
    // The same index rule as in NearlyFinishDropdownTask; the progress is not touched here.
    if (d->value() < 0 || d->value() >= static_cast<int>(values.size())) return;
    m->DebugSelectNewTasksByType(values[static_cast<size_t>(d->value())]);
    Home();
}

// Neither switches room nor hides the panel, so it can be pressed several times in a row.
void DebugPanel::ForceNewDay() {
    if (auto* m = UnlockContentTaskManager::IfAvailable()) m->DebugForceNextDay();
}

void DebugPanel::ResetPlayerPrefs() {
    Quillforge::QFPlayerPrefs::ClearPrefs();
    Quillforge::QFLog::Log("Player Prefs Cleared", "yellow");
    // Saving after the clear makes the emptied preferences the stored ones.
    Quillforge::QFPlayerPrefs::Save();
    Home();
}

// If the named panel cannot be shown, the call to ExitAfterShow is skipped, but this panel still
// hides. The room does not change.
void DebugPanel::TriggerPhotosCollectedPanel() {
    // The challenge and photo panels belong to the minigame frame; they are reached by name.
    if (Panel* p = ShowPanelNamed("AllPolaroidsCollectedPanel"))
        engine::MethodRegistry::Invoke(*p, "ExitAfterShow", engine::MethodArg::Bool(true));
    Hide();
}

// The number is cast straight to the enum, so callers must pass a value that Milestone defines.
// New tasks are selected after the update, so that the selection is made under the new milestone.
// The panel stays open.
void DebugPanel::ChangeMilestone(int milestone) {
    if (MilestoneManager* mm = MilestoneManager::Instance())
        mm->UpdateCurrentMilestone(static_cast<MilestoneManager::Milestone>(milestone), true);
    if (auto* m = UnlockContentTaskManager::IfAvailable()) m->DebugSelectNewTasks();
}

void DebugPanel::ChangeActiveMilestone_Legacy() { ChangeMilestone(1); }
void DebugPanel::ChangeActiveMilestone_Optimisation2023() { ChangeMilestone(3); }
void DebugPanel::ChangeActiveMilestone_TechUpdate2023() { ChangeMilestone(4); }
void DebugPanel::ChangeActiveMilestone_TW5() { ChangeMilestone(5); }

void DebugPanel::ToggleSeason(int season) {
    if (SeasonalEventManager* s = SeasonalEventManager::IfAvailable()) {
        auto want = static_cast<SeasonEventType>(season);
        // Pressing the same season twice turns it off, and another season replaces it: Easter then
        // Easter gives NoneAvailable, Easter then Christmas gives Christmas.
        s->debug_ForcedEventEnabled =
            s->debug_ForcedEventEnabled == want ? SeasonEventType::NoneAvailable : want;
    }
    Home();
}

void DebugPanel::SeasonalEvent_Easter() { ToggleSeason(static_cast<int>(SeasonEventType::Easter)); }
void DebugPanel::SeasonalEvent_Christmas() { ToggleSeason(static_cast<int>(SeasonEventType::Christmas)); }

}  // namespace nookery
