/*
 * Runs content tasks through their whole life against a freshly started game: templates are copied
 * into the manager, a daily choice marks some active, play adds capped progress, and completion
 * hands a reward to the panel in the overworld. Task definitions have to exist before Boot, which
 * loads the scene naming them and steps until the manager is ready. Progress, active flags and the
 * last reset live in the saved preferences, so the tests compare the objects in memory with the
 * stored keys. Where the day matters the clock is pinned. The offers of the subtask manager are
 * derived from the same tasks.
 */
#include <gtest/gtest.h>

#include "ProgressionTestUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/progression/SubtaskManager.h"
#include "src/progression/UnlockContentTaskManager.h"
#include "src/services/RoomLinks.h"
#include "src/services/backend/QFNetAnalytics.h"

using namespace nookery;
using namespace progressiontest;
using Quillforge::QFNetAnalytics;
using Quillforge::QFPlayerPrefs;
using MT = UnlockContentTask::MainTaskType;
using ST = UnlockContentTask::SubTaskType;

ENGINE_REGISTER_INLINE(RecordingRewardPanel)

namespace {

// Starts the managers scene and returns the task manager. The event queue is static, so it is
// emptied first to keep earlier events out of this run. The extra text is appended to the scene's
// object list and therefore has to begin with a comma.
UnlockContentTaskManager* Boot(engine::testing::Game& game, const std::vector<std::string>& templates,
                               int maxActive = 3, const std::string& extra = "") {
    QFNetAnalytics::ClearQueuedEvents();
    game.LoadSceneFromText("Main", ManagersScene(templates, maxActive, extra));
    game.StepFrames(3);
    return UnlockContentTaskManager::Instance();
}

// Names in the order they were queued; the tests compare the order as well as the content.
std::vector<std::string> EventNames() {
    std::vector<std::string> out;
    for (auto& e : QFNetAnalytics::QueuedEvents()) out.push_back(e.Name);
    return out;
}

// Football and TennisBall, 4 interactions (goal 2 each), 3 a day.
void BallTask() {
    // The daily cap of 3 is one below the goals' sum of 4, so this task cannot be finished in one
    // day unless a test raises the cap.
    Task("Balls", R"("taskType": "TaskPack05", "subTaskTypes": ["Football", "TennisBall"], "interactionsNeeded": 4,
                     "maxProgressPerDay": 3, "chanceToAppearPercent": 50, "rewardType": "RoomObject",
                     "rewardUnlockRoom": "Playroom", "rewardSequenceSpriteReference": "Rewards/Ball")");
}

}  // namespace

TEST(UnlockContentTask, GoalsShareTheInteractionsWithHalvesToEven) {
    engine::testing::Game game;
    // Each goal is interactions divided by subtasks, with a half going to the even neighbour: 5 /
    // 2 = 2.5 gives 2, 7 / 2 = 3.5 gives 4 and 9 / 2 = 4.5 gives 4. The goals' sum can thus differ
    // from the interactions asked for; 7 over two subtasks takes 8.
    struct Case {
        int interactions, subtasks, goal;
    } cases[] = {{5, 2, 2}, {7, 2, 4}, {1, 3, 0}, {0, 2, 0}, {6, 3, 2}, {9, 2, 4}, {3, 1, 3}};
    for (auto c : cases) {
        std::string subs;
        for (int i = 0; i < c.subtasks; ++i) subs += std::string(i ? ", " : "") + "\"Block" + std::to_string(i + 1) + "\"";
        Task("G", R"("subTaskTypes": [)" + subs + R"(], "interactionsNeeded": )" + std::to_string(c.interactions));
        auto* task = engine::Resources::Load<UnlockContentTask>("Tasks/G");
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->Goals(), std::vector<int>(static_cast<size_t>(c.subtasks), c.goal))
            << c.interactions << " over " << c.subtasks;
    }
    // Goals of 0: complete before any play.
    Task("Zero", R"("subTaskTypes": ["Block1", "Block2", "Block3"], "interactionsNeeded": 1)");
    auto* zero = engine::Resources::Load<UnlockContentTask>("Tasks/Zero");
    // No manager is running to fill in the progress, so it is set by hand with one entry for each
    // subtask. Every 0 already meets its goal of 0, and a complete task takes no more progress.
    zero->goalProgress = {0, 0, 0};
    EXPECT_TRUE(zero->IsComplete());
    EXPECT_FALSE(zero->CanProgress());
}

TEST(UnlockContentTaskManager, FirstRunResetsAtOnceAndActivatesEveryTaskWhenThereAreFew) {
    PinnedClock clock({2026, 3, 5, 9, 0, 0});
    engine::testing::Game game;
    BallTask();
    Task("Lamps", R"("taskType": "TaskPack06", "subTaskTypes": ["LightLeft"], "interactionsNeeded": 1,
                     "maxProgressPerDay": 1, "chanceToAppearPercent": 10)");
    // Two templates are fewer than the maximum of 3, so both become active and their chances of 50
    // and 10 play no part.
    auto* m = Boot(game, {"Balls", "Lamps"});
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->initialised);
    EXPECT_EQ(m->unlockContentTasks.size(), 2u);
    EXPECT_NE(m->unlockContentTasks[0].get(), engine::Resources::Load<UnlockContentTask>("Tasks/Balls"));  // a copy
    EXPECT_EQ(m->activeTasks.size(), 2u);
    EXPECT_EQ(QFPlayerPrefs::GetInt("Unlock_Content_Task/TaskPack05/Goal_Active"), 1);
    EXPECT_EQ(QFPlayerPrefs::GetInt("Unlock_Content_Task/TaskPack06/Goal_Active"), 1);
    // The default DateTime is returned when the key is missing, so equality with the pinned time
    // proves that the first start stored a reset.
    EXPECT_EQ(QFPlayerPrefs::GetDate("Unlock_Content_Task/Last_Reset", DateTime()), DateTime::Now());
    EXPECT_TRUE(m->GetTaskActive(m->GetTask(MT::TaskPack05)));
    EXPECT_EQ(m->GetTask(MT::TaskPack09), nullptr);
}

TEST(UnlockContentTaskManager, NoTaskIsActiveWithoutTaskData) {
    engine::testing::Game game;
    auto* m = Boot(game, {});
    ASSERT_NE(m, nullptr);
    // The manager itself still comes up without templates; only its lists are empty.
    EXPECT_TRUE(m->activeTasks.empty());
    EXPECT_TRUE(SubtaskManager::Instance()->ActiveTasks.empty());
}

TEST(UnlockContentTaskManager, TheWeightedChoicePicksUpToTheMaximumAndNeverAHiddenMilestone) {
    PinnedClock clock({2026, 3, 5, 9, 0, 0});
    // Counts of runs with the hidden task, and of those among them that ended with fewer than
    // three active tasks.
    int hiddenRuns = 0, shortRuns = 0;
    for (bool withHidden : {false, true}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            engine::testing::Game game;
            // The seed has to be set before Boot, because the tasks are drawn while the scene
            // starts.
            engine::Random::InitState(seed);
            // Five tasks, TaskPack10 to TaskPack14, with equal chances of 20. In the hidden runs
            // the last one carries a milestone tag that the gate's current milestone does not
            // open.
            for (int i = 0; i < 5; ++i)
                Task("T" + std::to_string(i), R"("taskType": "TaskPack1)" + std::to_string(i) +
                                                  R"(", "subTaskTypes": ["Bin"], "interactionsNeeded": 2,
                      "maxProgressPerDay": 1, "chanceToAppearPercent": 20)" +
                                                  (withHidden && i == 4 ? R"(, "milestoneTag": "TW5")" : ""));
            auto* m = Boot(game, {"T0", "T1", "T2", "T3", "T4"}, 3,
                           R"(, {"id": 9, "name": "Gate", "components": [ {"type": "MilestoneManager",
                                 "currentMilestone": "Legacy"} ]})");
            ASSERT_NE(m, nullptr);
            // Adds up the saved active flags, each 0 or 1, so the sum has to match the list in
            // memory.
            int stored = 0;
            for (int i = 0; i < 5; ++i)
                stored += QFPlayerPrefs::GetInt("Unlock_Content_Task/TaskPack1" + std::to_string(i) + "/Goal_Active");
            EXPECT_EQ(stored, static_cast<int>(m->activeTasks.size())) << "seed " << seed;
            if (!withHidden) {
                EXPECT_EQ(m->activeTasks.size(), 3u) << "seed " << seed;
                continue;
            }
            ++hiddenRuns;
            // A draw that lands on the hidden task passes it; at the end of the list that pass adds nothing.
            EXPECT_LE(m->activeTasks.size(), 3u);
            // A short run is allowed but must not be the rule: the last check needs at least one
            // seed that still fills all three places.
            if (m->activeTasks.size() < 3) ++shortRuns;
            for (auto& t : m->activeTasks) EXPECT_NE(t->taskType, MT::TaskPack14) << "seed " << seed;
        }
    }
    EXPECT_EQ(hiddenRuns, 12);
    EXPECT_LT(shortRuns, hiddenRuns);
}

TEST(UnlockContentTaskManager, ProgressIsSavedCappedPerDayAndCompletionWaitsForTheOverworld) {
    PinnedClock clock({2026, 3, 5, 9, 0, 0});
    engine::testing::Game game;
    BallTask();
    auto* m = Boot(game, {"Balls"});
    auto* task = m->GetTask(MT::TaskPack05);
    // Drops the events of the start-up, so that the lists below hold only what progress causes.
    QFNetAnalytics::ClearQueuedEvents();

    m->AddTaskProgress(MT::TaskPack05, ST::Football);
    EXPECT_EQ(task->goalProgress, (std::vector<int>{1, 0}));
    EXPECT_EQ(QFPlayerPrefs::GetInt("Unlock_Content_Task/TaskPack05/Football/Goal_Progress"), 1);
    EXPECT_EQ(QFPlayerPrefs::GetInt("Unlock_Content_Task/TaskPack05/Football/Goal_Progress_Today"), 1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"subtask_complete"});
    EXPECT_EQ(QFNetAnalytics::QueuedEvents()[0].Data, R"({"subtaskName":"Football","room":"Playroom"})");

    // Neither this call nor the next changes progress or queues an event: the list below has three
    // subtask events, for two Footballs and one TennisBall.
    m->AddTaskProgress(MT::TaskPack05, ST::Bin);        // not in the task
    m->AddTaskProgress(MT::TaskPack09, ST::Football);   // no such task
    m->AddTaskProgress(MT::TaskPack05, ST::Football);
    m->AddTaskProgress(MT::TaskPack05, ST::TennisBall);  // the third today reaches the cap
    EXPECT_EQ(task->goalProgress, (std::vector<int>{2, 1}));
    EXPECT_FALSE(task->IsComplete());
    EXPECT_FALSE(task->CanProgress());
    // Reaching the day's cap also queues task_complete, although the task is at 3 of 4 and
    // IsComplete is still false.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"subtask_complete", "subtask_complete", "subtask_complete",
                                                      "task_complete"}));
    m->AddTaskProgress(MT::TaskPack05, ST::TennisBall);  // capped: ignored
    EXPECT_EQ(task->goalProgress[1], 1);
    EXPECT_EQ(m->newlyCompletedTask.get(), nullptr);

    // The next day the cap is lifted; completing sends the reward once the overworld has loaded.
    clock.AdvanceHours(15.9);
    // From 9:00, 15.9 hours lead to 00:54 on the next date, and today's count of 3 is still there.
    // Midnight alone therefore does not reset the day; another 0.2 hours, to 01:06, does.
    m->CheckTaskResetTime();
    EXPECT_EQ(task->progressPerDayCount(), 3);
    clock.AdvanceHours(0.2);
    m->CheckTaskResetTime();
    EXPECT_EQ(task->goalProgressToday, (std::vector<int>{0, 0}));
    // The fallback of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(QFPlayerPrefs::GetInt("Unlock_Content_Task/TaskPack05/TennisBall/Goal_Progress_Today", -1), 0);
    QFNetAnalytics::ClearQueuedEvents();
    // The fourth interaction brings progress to 2 and 2, which is only possible because the reset
    // emptied today's count.
    m->AddTaskProgress(MT::TaskPack05, ST::TennisBall);
    EXPECT_TRUE(task->IsComplete());
    EXPECT_EQ(m->newlyCompletedTask.get(), task);
    // The switch to the overworld books the room's time on the way.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"subtask_complete", "task_complete", "room_exit", "reward_unlocked"}));
    EXPECT_EQ(QFNetAnalytics::QueuedEvents()[3].Data, R"({"rewardName":"TaskPack05","unlockMethod":"task_complete"})");
    m->AddTaskProgress(MT::TaskPack05, ST::TennisBall);  // complete: nothing more
    EXPECT_EQ(task->goalProgress[1], 2);

    // The completion switched to the overworld; its load plays the reward once.
    auto* panel = game.Find<RecordingRewardPanel>(true);
    // Completion alone plays nothing; the task waits in newlyCompletedTask until the overworld has
    // loaded.
    EXPECT_TRUE(panel->calls.empty());
    ASSERT_TRUE(game.StepUntil([&] { return !panel->calls.empty(); }, 120));
    EXPECT_EQ(ActiveRoomName(), "Overworld");
    // A second attempt must not play the reward again. The first one has cleared
    // newlyCompletedTask, so the panel still has one call.
    m->AttemptRewardSequence();
    ASSERT_EQ(panel->calls.size(), 1u);
    EXPECT_EQ(panel->calls[0].icon, "Rewards/Ball");
    EXPECT_EQ(panel->calls[0].room, RewardSequenceAnimationPanel::RewardRoom::Playroom);
    EXPECT_EQ(panel->calls[0].task, MT::TaskPack05);
    EXPECT_EQ(m->newlyCompletedTask.get(), nullptr);
}

TEST(UnlockContentTaskManager, ARestartRestoresProgressAndActiveTasksCompleteOnesIncluded) {
    PinnedClock clock({2026, 3, 5, 9, 0, 0});
    std::string dir = (std::filesystem::temp_directory_path() / "nookery-tasks-restart").string();
    // Leftovers of an earlier run that was cut short would be read as saved progress, so the
    // folder is emptied before use as well as after.
    std::filesystem::remove_all(dir);
    {
        // The inner block ends the first game before the second one opens the same folder; only
        // what was saved passes between them.
        engine::testing::Game game({.dataDir = dir});
        BallTask();
        auto* m = Boot(game, {"Balls"});
        m->AddTaskProgress(MT::TaskPack05, ST::Football);
        m->AddTaskProgress(MT::TaskPack05, ST::Football);
        // With the template's cap of 3 the fourth interaction would be ignored. The change is made
        // to the running task only, which is enough to complete it within the day.
        m->GetTask(MT::TaskPack05)->maxProgressPerDay = 10;
        m->AddTaskProgress(MT::TaskPack05, ST::TennisBall);
        m->AddTaskProgress(MT::TaskPack05, ST::TennisBall);
        EXPECT_TRUE(m->GetTask(MT::TaskPack05)->IsComplete());
    }
    {
        engine::testing::Game game({.dataDir = dir});
        BallTask();
        auto* m = Boot(game, {"Balls"});
        auto* task = m->GetTask(MT::TaskPack05);
        EXPECT_EQ(task->goalProgress, (std::vector<int>{2, 2}));
        // The pinned clock has not moved, so the restart is no new day and today's counts survive.
        EXPECT_EQ(task->goalProgressToday, (std::vector<int>{2, 2}));  // the same day
        ASSERT_EQ(m->activeTasks.size(), 1u);                         // complete, still active
        EXPECT_FALSE(task->CanProgress());
        // A complete task offers nothing.
        EXPECT_TRUE(SubtaskManager::Instance()->ActiveTasks.empty());
    }
    std::filesystem::remove_all(dir);
}

TEST(UnlockContentTaskManager, LookupsByTaskAndSubtask) {
    engine::testing::Game game;
    BallTask();
    Task("Lamps", R"("taskType": "TaskPack06", "subTaskTypes": ["LightLeft", "Football"], "maxProgressPerDay": 1)");
    auto* m = Boot(game, {"Balls", "Lamps"});
    // Capturing starts after Boot, so messages from the start-up cannot disturb the count below.
    engine::LogCapture log;
    // Both tasks contain Football; the order of the templates decides.
    EXPECT_EQ(m->GetTask(ST::Football)->taskType, MT::TaskPack05);  // the first in array order
    EXPECT_EQ(m->GetTask(ST::LightLeft)->taskType, MT::TaskPack06);
    EXPECT_EQ(m->GetTask(ST::Toilet), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No task contains Toilet??"));
    // This lookup returns null without logging, so the count below stays at the one error from
    // GetTask.
    EXPECT_EQ(m->GetTaskContaining(ST::Clam), nullptr);
    EXPECT_EQ(log.Count("No task contains"), 1);
    // LightLeft has index 0 and Football 1. A null task is accepted and gives -1, as the next line
    // shows.
    EXPECT_EQ(UnlockContentTaskManager::SubtaskIndexInTask(m->GetTask(MT::TaskPack06), ST::Football), 1);
    EXPECT_EQ(UnlockContentTaskManager::SubtaskIndexInTask(nullptr, ST::Football), -1);
}

TEST(UnlockContentTaskManager, DebugOperations) {
    PinnedClock clock({2026, 3, 5, 9, 0, 0});
    engine::testing::Game game;
    BallTask();
    Task("Lamps", R"("taskType": "TaskPack06", "subTaskTypes": ["LightLeft"], "interactionsNeeded": 3,
                     "maxProgressPerDay": 1)");
    auto* m = Boot(game, {"Balls", "Lamps"});
    auto* balls = m->GetTask(MT::TaskPack05);

    m->ToggleAllTasksActive(false);
    // The default of -1 makes sure that 0 was really written, not just assumed for a missing key.
    EXPECT_EQ(QFPlayerPrefs::GetInt("Unlock_Content_Task/TaskPack05/Goal_Active", -1), 0);
    EXPECT_EQ(QFPlayerPrefs::GetInt("Unlock_Content_Task/TaskPack06/Goal_Active", -1), 0);
    m->ToggleAllTasksActive(true);
    EXPECT_EQ(QFPlayerPrefs::GetInt("Unlock_Content_Task/TaskPack06/Goal_Active"), 1);

    m->AddTaskProgress(MT::TaskPack05, ST::Football);
    // The value is what is left up to the goal: Football stands at 1 of 2, leaving 1, and
    // TennisBall at 0 of 2, leaving 2. A subtask outside the task gives 0.
    EXPECT_EQ(m->DEBUG_GetMaxProgressForSubTask(MT::TaskPack05, ST::Football), 1);
    EXPECT_EQ(m->DEBUG_GetMaxProgressForSubTask(MT::TaskPack05, ST::TennisBall), 2);
    EXPECT_EQ(m->DEBUG_GetMaxProgressForSubTask(MT::TaskPack05, ST::Bin), 0);

    m->DebugEasyTasks();
    // Each goal is brought to one above its progress: Football from 1 to 2, TennisBall from 0 to
    // 1.
    EXPECT_EQ(balls->Goals(), (std::vector<int>{2, 1}));

    // Choosing by type replaces the active list, clears the saved flag of the task left out and
    // renews the offers without a separate call.
    m->DebugSelectNewTasksByType(MT::TaskPack06);
    ASSERT_EQ(m->activeTasks.size(), 1u);
    EXPECT_EQ(m->activeTasks[0]->taskType, MT::TaskPack06);
    EXPECT_EQ(m->activeTasks[0]->maxProgressPerDay, 1);  // the cap lifted to the goals' sum (eased to 1)
    EXPECT_EQ(QFPlayerPrefs::GetInt("Unlock_Content_Task/TaskPack05/Goal_Active", -1), 0);
    auto& offered = SubtaskManager::Instance()->ActiveTasks;
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first, MT::TaskPack06);

    // Forcing the next day: the daily counts are zeroed and a new choice follows at once.
    m->DebugForceNextDay();
    EXPECT_EQ(balls->goalProgressToday, (std::vector<int>{0, 0}));
    EXPECT_EQ(QFPlayerPrefs::GetDate("Unlock_Content_Task/Last_Reset", DateTime()), DateTime::Now());
    // Two tasks are again fewer than the maximum, so the new choice takes both, including the one
    // dropped just before.
    EXPECT_EQ(m->activeTasks.size(), 2u);

    // Wipes the saved values and then checks the day again. The progress key is gone and the
    // counts are 0, but the time of the last reset is already written anew.
    m->DebugResetPrefs();
    EXPECT_FALSE(QFPlayerPrefs::HasKey("Unlock_Content_Task/TaskPack05/Football/Goal_Progress"));
    EXPECT_EQ(m->GetTask(MT::TaskPack05)->goalProgress, (std::vector<int>{0, 0}));
    EXPECT_TRUE(QFPlayerPrefs::HasKey("Unlock_Content_Task/Last_Reset"));  // re-checked: a new day at once
}

TEST(SubtaskManager, EachTaskOffersItsLeastProgressedSubtasksWithinTodaysCap) {
    PinnedClock clock({2026, 3, 5, 9, 0, 0});
    engine::testing::Game game;
    // Eight interactions over four blocks give a goal of 2 each, and the cap of 3 limits how many
    // are offered in a day.
    Task("Blocks", R"("taskType": "TaskPack07", "subTaskTypes": ["Block1", "Block2", "Block3", "Block4"],
                      "interactionsNeeded": 8, "maxProgressPerDay": 3)");
    Task("Tour", R"("taskType": "TaskPack10", "subTaskTypes": ["Garden", "Kitchen"], "interactionsNeeded": 2,
                    "maxProgressPerDay": 2)");
    auto* m = Boot(game, {"Blocks", "Tour"});
    auto* subtasks = SubtaskManager::Instance();
    int refreshes = 0;
    // Added after Boot, so refreshes during the start-up are not counted.
    subtasks->onTasksRefresh.Add([&] { ++refreshes; });

    // Adding progress does not refresh the offers by itself; the count is 1 only after
    // SetupSubtasks has run.
    m->AddTaskProgress(MT::TaskPack07, ST::Block1);
    subtasks->SetupSubtasks();
    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(subtasks->ActiveTasks.size(), 1u);  // the tour is not an ordinary task
    EXPECT_EQ(subtasks->ActiveTasks[0].first, MT::TaskPack07);
    // One of today's three interactions is used, which leaves two offers. Block2, Block3 and
    // Block4 all stand at 0, and the first two in task order are taken.
    EXPECT_EQ(subtasks->ActiveTasks[0].second, (std::vector<ST>{ST::Block2, ST::Block3}));

    m->AddTaskProgress(MT::TaskPack07, ST::Block3);
    m->AddTaskProgress(MT::TaskPack07, ST::Block2);  // today's cap reached: no offer
    subtasks->SetupSubtasks();
    EXPECT_TRUE(subtasks->ActiveTasks.empty());
    // The event is raised even when there is nothing to offer, so listeners learn that the list
    // has become empty.
    EXPECT_EQ(refreshes, 2);
}
