/*
 * Checks how tutorials start, finish, are skipped and are reset under one controller, with their
 * completion stored as integers in the player prefs. The scripted tutorial used here waits in its
 * routine until a flag is raised, so a test decides when it ends. An automatic start depends on
 * the room, on the stored flags and on what else is in the scene, while a start by type is a
 * direct request. Stored flags steer later starts, so the order of finishing, skipping and
 * resetting within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/Game.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/progression/RewardSequenceAnimationPanel.h"
#include "src/progression/UnlockContentTaskManager.h"
#include "src/tutorials/FTUController.h"
#include "src/tutorials/FTUSaveAssistant.h"

using namespace nookery;
using Quillforge::QFPlayerPrefs;

namespace nookery {
// A tutorial whose script waits until told to finish.
class ScriptFTU : public IndividualFTU {
    ENGINE_OBJECT_INLINE(ScriptFTU, IndividualFTU)
public:
    // Polled by the routine, so raising it takes effect when the game next steps.
    bool finish = false;
    // Counts runs of the routine, which shows whether a start was carried out or ignored.
    int started = 0;
    // Runs up to its first wait inside the start call, so the count has already risen when
    // StartFTU returns. The wait captures this object, which must therefore outlive the routine.
    engine::Routine FTURoutine() override {
        ++started;
        co_await engine::Until([this] { return finish; });
        // Without this call the controller would keep the tutorial as its current one and its flag
        // would stay unset.
        CompleteFTU();
    }
};
// Lets the scene text below create the class by its type name.
ENGINE_REGISTER_INLINE(ScriptFTU)
}  // namespace nookery

namespace {

// The controller with a beginner tutorial for the overworld, a task-panel tutorial, and the two outfit
// tutorials; the scene is called `sceneName` (the room being shown).
FTUController* Boot(engine::testing::Game& game, const std::string& sceneName = "Overworld",
                    const std::string& extra = "") {
    // The name serves both as the scene's and as the room's, which is what starting rooms are
    // matched against. The extra text is pasted after the last object, so it must begin with a
    // comma and use ids other than 1 to 5 and 10. The order of the FTUs list decides which
    // tutorial is tried first. The two outfit tutorials list no rooms and are started by type.
    game.LoadSceneFromText(sceneName, R"({"objects": [
      {"id": 10, "name": "Room", "components": [ {"type": "Room", "roomName": ")" + sceneName + R"("} ]},
      {"id": 1, "name": "Tutorials", "components": [ {"type": "FTUController",
        "FTUs": ["#2/ScriptFTU", "#3/ScriptFTU", "#4/ScriptFTU", "#5/ScriptFTU"]} ]},
      {"id": 2, "name": "BeginnerFTU", "components": [ {"type": "ScriptFTU", "FTUType": "Beginner",
        "FTUStartingRooms": ["Overworld"]} ]},
      {"id": 3, "name": "TaskPanelFTU", "components": [ {"type": "ScriptFTU", "FTUType": "TaskPanel",
        "FTUStartingRooms": ["Overworld", "Kitchen"]} ]},
      {"id": 4, "name": "ClickOnCharacterFTU", "components": [ {"type": "ScriptFTU", "FTUType": "ClickOnCharacter"} ]},
      {"id": 5, "name": "MagicPlatformFTU", "components": [ {"type": "ScriptFTU", "FTUType": "MagicPlatform"} ]})" +
                                           extra + "]}");
    game.Step();
    return FTUController::Instance();
}

ScriptFTU* Tutorial(engine::testing::Game& game, const std::string& name) {
    return game.FindObject(name)->GetComponent<ScriptFTU>();
}

}  // namespace

TEST(FTUSaveAssistant, KeysAndTheFlagEncoding) {
    engine::testing::Game game;
    struct Case {
        // The beginner tutorial is stored under Overworld; the other keys repeat the name of their
        // type.
        FTUType type;
        const char* key;
    } cases[] = {{FTUType::Beginner, "FTU/Overworld"},       {FTUType::Photobooth, "FTU/Photobooth"},
                 {FTUType::Traversal, "FTU/Traversal"},      {FTUType::Metagame, "FTU/Metagame"},
                 {FTUType::ClickOnCharacter, "FTU/ClickOnCharacter"}, {FTUType::MagicPlatform, "FTU/MagicPlatform"},
                 {FTUType::TaskPanel, "FTU/TaskPanel"}};
    for (auto c : cases) {
        EXPECT_EQ(FTUSaveAssistant::GetFormattedFTUSaveString(c.type), c.key);
        // Relies on no flag being stored yet: a missing key counts as not complete.
        EXPECT_FALSE(FTUSaveAssistant::GetIsFTUComplete(c.type));
        FTUSaveAssistant::SaveFTUCompleted(c.type);
        EXPECT_EQ(QFPlayerPrefs::GetInt(c.key), 1);
        EXPECT_TRUE(FTUSaveAssistant::GetIsFTUComplete(c.type));
        FTUSaveAssistant::SaveFTUCompleted(c.type, false);
        // The default of -1 tells a stored 0 from a missing key, so clearing a flag is shown to
        // write 0 and not to delete the entry.
        EXPECT_EQ(QFPlayerPrefs::GetInt(c.key, -1), 0);
    }
    QFPlayerPrefs::SetInt("FTU/Traversal", 2);  // only a stored 1 is complete
    EXPECT_FALSE(FTUSaveAssistant::GetIsFTUComplete(FTUType::Traversal));
}

TEST(FTUController, NothingRunsWithoutTutorials) {
    engine::testing::Game game;
    game.LoadSceneFromText("Overworld", R"({"objects": [ {"id": 1, "name": "T", "components": [
        {"type": "FTUController"} ]} ]})");
    auto* c = FTUController::Instance();
    c->StartFTU();
    EXPECT_FALSE(c->isFTUActive());
    // Captured only from here on, so the error must come from the request by type and not from the
    // automatic start above.
    engine::LogCapture log;
    c->StartFTU(FTUType::Beginner);
    EXPECT_FALSE(c->isFTUActive());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no tutorial of type Beginner"));
    // With nothing running and nothing listed, both skips must do nothing.
    c->SkipCurrentFTU();
    c->SkipAllFTUs();
    // Skipping all goes through the listed tutorials and not through the types, so an empty list
    // marks nothing complete.
    EXPECT_FALSE(c->GetIsFTUComplete(FTUType::Beginner));
}

TEST(FTUController, TheAutomaticStartRunsTheFirstIncompleteTutorialOfTheRoom) {
    engine::testing::Game game;
    auto* c = Boot(game);
    auto* beginner = Tutorial(game, "BeginnerFTU");
    auto* taskPanel = Tutorial(game, "TaskPanelFTU");
    c->StartFTU();
    EXPECT_EQ(c->CurrentFTU, FTUType::Beginner);
    EXPECT_TRUE(c->isFTUActive());
    EXPECT_EQ(beginner->started, 1);
    c->StartFTU();  // one at a time
    c->StartFTU(FTUType::TaskPanel);
    EXPECT_EQ(taskPanel->started, 0);

    beginner->finish = true;
    // One step lets the waiting routine see the flag, run to its end and free the controller for
    // the next start.
    game.Step();
    EXPECT_EQ(c->CurrentFTU, FTUType::None);
    EXPECT_TRUE(c->GetIsFTUComplete(FTUType::Beginner));
    EXPECT_EQ(QFPlayerPrefs::GetInt("FTU/Overworld"), 1);
    // The routine handle is empty again once the tutorial is done.
    EXPECT_FALSE(beginner->FtuRoutine);

    c->StartFTU();  // the next incomplete one listed for the room
    EXPECT_EQ(c->CurrentFTU, FTUType::TaskPanel);
    c->SkipCurrentFTU();
    EXPECT_EQ(c->CurrentFTU, FTUType::TaskPanel);  // the skip animation plays first
    // The skip is still playing at 0.2 s and over by 0.4 s; only then is the tutorial released.
    game.StepSeconds(0.2);
    EXPECT_EQ(c->CurrentFTU, FTUType::TaskPanel);
    game.StepSeconds(0.2);
    EXPECT_EQ(c->CurrentFTU, FTUType::None);
    // A skipped tutorial is stored as complete just like a finished one, so the automatic start
    // will not pick it again.
    EXPECT_TRUE(c->GetIsFTUComplete(FTUType::TaskPanel));
    c->StartFTU();  // all complete: nothing
    EXPECT_FALSE(c->isFTUActive());
}

TEST(FTUController, NoAutomaticStartWhileTheRewardPanelShowsInAMinigameOrInAnotherRoom) {
    {
        engine::testing::Game game;
        auto* c = Boot(game, "Overworld", R"(, {"id": 9, "name": "Reward", "components": [
            {"type": "RewardSequenceAnimationPanel"} ]})");
        c->StartFTU();
        EXPECT_FALSE(c->isFTUActive());
        // Switching the panel's object off is enough to lift the block; it need not be destroyed.
        game.FindObject("Reward")->SetActive(false);
        c->StartFTU();
        EXPECT_EQ(c->CurrentFTU, FTUType::Beginner);
    }
    {
        // The inner scopes end each game before the next one is made, so two never exist at once.
        engine::testing::Game game;
        // No tutorial in the list names the bathroom as a starting room.
        auto* inBathroom = Boot(game, "Bathroom");
        inBathroom->StartFTU();
        EXPECT_FALSE(inBathroom->isFTUActive());
    }
    engine::testing::Game game;
    // The minigame's presence in the scene is enough; nothing here starts it.
    auto* c = Boot(game, "Overworld", R"(, {"id": 9, "name": "Minigame", "components": [
        {"type": "Minigame", "id": "FeedBunno"} ]})");
    c->StartFTU();  // a minigame is present
    EXPECT_FALSE(c->isFTUActive());
}

TEST(FTUController, ClickOnCharacterBecomesTheMagicPlatformOnceItsTaskIsDone) {
    engine::testing::Game game;
    // Loaded before the scene because the task manager there names this asset by its path. One
    // interaction is needed, so the single progress call below completes the task.
    engine::Resources::LoadAssetFromText("Tasks/Wardrobe", R"({"type": "UnlockContentTask", "taskType": "TaskPack22",
        "subTaskTypes": ["Closet"], "interactionsNeeded": 1, "maxProgressPerDay": 1})");
    auto* c = Boot(game, "Overworld", R"(, {"id": 8, "name": "Tasks", "components": [
        {"type": "UnlockContentTaskManager", "unlockContentTaskTemplates": ["Tasks/Wardrobe"]} ]},
        {"id": 9, "name": "TaskPanel", "active": false, "components": [ {"type": "UnlockContentTaskPanel"} ]})");
    game.Step();
    // Before the task is done, the lookup still returns the character tutorial itself.
    EXPECT_EQ(c->GetFTU(FTUType::ClickOnCharacter), Tutorial(game, "ClickOnCharacterFTU"));
    UnlockContentTaskManager::Instance()->AddTaskProgress(UnlockContentTask::MainTaskType::TaskPack22,
                                                          UnlockContentTask::SubTaskType::Closet);
    engine::LogCapture log;
    c->StartFTU(FTUType::ClickOnCharacter);
    // The controller holds the type it switched to, not the one asked for.
    EXPECT_EQ(c->CurrentFTU, FTUType::MagicPlatform);
    EXPECT_EQ(Tutorial(game, "MagicPlatformFTU")->started, 1);
    auto records = log.Records();
    // Stops the test here if there are too few records, since the next lines index the first two.
    // Their order matters: the request is logged under its own type before the switch is reported.
    ASSERT_GE(records.size(), 2u);
    EXPECT_NE(records[0].text.find("Starting ftuClickOnCharacter"), std::string::npos);
    EXPECT_NE(records[1].text.find("Getting FTU for Magic platform instead of Click On Character"), std::string::npos);
    FTUSaveAssistant::SaveFTUCompleted(FTUType::MagicPlatform);
    EXPECT_TRUE(c->GetIsFTUComplete(FTUType::ClickOnCharacter));  // answers with the platform's flag
}

TEST(FTUController, SkipAllCompletesEveryTutorialAndResetStartsTheBeginnerAgain) {
    engine::testing::Game game;
    auto* c = Boot(game);
    // With no tutorial running, the flags are set within the call and no skip animation has to be
    // waited for.
    c->SkipAllFTUs();
    for (auto t : {FTUType::Beginner, FTUType::TaskPanel, FTUType::ClickOnCharacter, FTUType::MagicPlatform})
        EXPECT_TRUE(FTUSaveAssistant::GetIsFTUComplete(t));
    EXPECT_FALSE(c->isFTUActive());

    c->StartFTU(FTUType::TaskPanel);  // a completed tutorial runs again on request
    EXPECT_EQ(c->CurrentFTU, FTUType::TaskPanel);
    c->ResetAllFTUSaveStates();  // while one runs: flags cleared, nothing new starts
    EXPECT_FALSE(FTUSaveAssistant::GetIsFTUComplete(FTUType::Beginner));
    EXPECT_EQ(c->CurrentFTU, FTUType::TaskPanel);
    // Drops the running tutorial; without this the next reset would again clear the flags and
    // start nothing.
    c->ResetFTUController();
    c->ResetAllFTUSaveStates();
    EXPECT_EQ(c->CurrentFTU, FTUType::Beginner);
    // Exactly one run: skipping all had marked the beginner complete without starting it.
    EXPECT_EQ(Tutorial(game, "BeginnerFTU")->started, 1);
}

TEST(FTUController, EveryRoomLoadTriesTheAutomaticStart) {
    engine::testing::Game game;
    // Registered by name so that LoadScene can find the rooms later.
    engine::SceneManager::RegisterSceneSource("Kitchen", R"({"objects": [ {"id": 1, "name": "Kitchen",
        "components": [ {"type": "Room", "roomName": "Kitchen"} ]} ]})");
    engine::SceneManager::RegisterSceneSource("Overworld", R"({"objects": [ {"id": 1, "name": "Overworld",
        "components": [ {"type": "Room", "roomName": "Overworld"} ]} ]})");
    // The managers sit in a scene of their own, and the controller found here is used after both
    // room loads, so it has to survive them. The tutorial is on the same object, hence the
    // reference to id 1.
    game.LoadSceneFromText("Main", R"({"objects": [
      {"id": 1, "name": "Managers", "components": [ {"type": "RoomManager", "currentRoom": "Overworld"},
        {"type": "FTUController", "FTUs": ["#1/ScriptFTU"]}, {"type": "ScriptFTU", "FTUType": "Beginner",
        "FTUStartingRooms": ["Overworld"]} ]} ]})");
    auto* c = FTUController::Instance();
    game.LoadScene("Kitchen");
    game.StepFrames(3);
    EXPECT_FALSE(c->isFTUActive());  // nothing listed for the kitchen
    game.LoadScene("Overworld");
    // The test never calls StartFTU: the room load alone must lead to the start, and a few frames
    // give it time to happen.
    game.StepFrames(3);
    EXPECT_EQ(c->CurrentFTU, FTUType::Beginner);
}
