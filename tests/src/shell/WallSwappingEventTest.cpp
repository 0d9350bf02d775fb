#include <gtest/gtest.h>

#include "TapChainsTestUtil.h"
#include "engine/base/Log.h"
#include "src/progression/UnlockContentTaskManager.h"
#include "src/shell/walls/WallSwappingEvent.h"

using namespace tapchains;
using nookery::UnlockContentTaskManager;
using nookery::WallSwappingEvent;
using MT = nookery::UnlockContentTask::MainTaskType;

namespace {

// The persistent managers: rooms and tasks B (TaskPack03) and C (TaskPack08), neither done.
void BootManagers(engine::testing::Game& game) {
    for (auto [name, type] : {std::pair{"WallB", "TaskPack03"}, std::pair{"WallC", "TaskPack08"}})
        engine::Resources::LoadAssetFromText(std::string("Tasks/") + name, std::string(R"({"type": "UnlockContentTask",
            "taskType": ")") + type + R"(", "subTaskTypes": ["Football"], "interactionsNeeded": 2, "maxProgressPerDay": 2})");
    game.LoadSceneFromText("Main", R"({"objects": [{"name": "Managers", "components": [
        {"type": "RoomManager", "currentRoom": "Kitchen"},
        {"type": "UnlockContentTaskManager", "unlockContentTaskTemplates": ["Tasks/WallB", "Tasks/WallC"]}]}]})");
    game.StepFrames(2);
}

void CompleteTask(MT type) {
    auto* task = UnlockContentTaskManager::Instance()->GetTask(type);
    task->goalProgress.assign(task->subTaskTypes.size(), 2);
    ASSERT_TRUE(task->IsComplete());
}

// A kitchen strip whose wall shows wallpaper A (no task) and can show B (TaskPack03) and C (TaskPack08).
void LoadKitchen(engine::testing::Game& game) {
    Step("Steps/Test/WallSwap");
    game.LoadSceneFromText("Kitchen", RoomScene(R"(,
      {"id": 1, "name": "Room", "components": [{"type": "Room", "roomName": "Kitchen"}]},
      {"id": 2, "name": "KitchenCopy", "parent": 1, "components": [{"type": "RoomPoolable", "Background": 3}]},
      {"id": 3, "name": "Background", "parent": 2, "components": [{"type": "SpriteRenderer", "sprite": "Playground_Floor"}]},
      {"id": 30, "name": "Wall", "parent": 2, "position": [0, 1, 0], "components": [
         {"type": "BoxCollider", "size": [16, 6]},
         {"type": "InteractiveObject", "longTapEvent": "#30/WallSwappingEvent"},
         {"type": "WallSwappingEvent", "triggerEvents": ["Steps/Test/WallSwap"], "wallSwapVariables": [
            {"wallToTurnOn": 31, "wallsToTurnOff": [32, 33], "associatedTaskNeeded": false},
            {"wallToTurnOn": 32, "wallsToTurnOff": [31, 33], "associatedTask": "TaskPack03"},
            {"wallToTurnOn": 33, "wallsToTurnOff": [31, 32], "associatedTask": "TaskPack08"}]}]},
      {"id": 31, "name": "A", "parent": 30},
      {"id": 32, "name": "B", "parent": 30, "active": false},
      {"id": 33, "name": "C", "parent": 30, "active": false})"));
    game.StepFrames(2);
}

// The wallpaper each version of the wall shows ("?" when not exactly one), in copy order.
std::string Shown(engine::testing::Game& game) {
    std::string out;
    for (WallSwappingEvent* w : game.FindAll<WallSwappingEvent>()) {
        std::string shown;
        for (auto& v : w->wallSwapVariables)
            if (v.wallToTurnOn->activeSelf()) shown += v.wallToTurnOn->name;
        out += shown.size() == 1 ? shown : "?";
    }
    return out;
}

void LongPressWall(engine::InputSimulator& input) { input.Tap(ScreenOf(engine::Vector3{0, 1, 0}), 75); }

}  // namespace

// A free, B done, C not: the room opens on B; long presses go A, B, A, ... in every copy; C never shows.
TEST(WallSwappingEvent, CyclesTheUnlockedWallpapersInEveryCopy) {
    engine::testing::Game game(WithHooks());
    BootManagers(game);
    CompleteTask(MT::TaskPack03);
    LoadKitchen(game);
    ASSERT_EQ(Shown(game), "BBB");
    engine::InputSimulator input;
    for (const char* expected : {"AAA", "BBB", "AAA", "BBB"}) {
        LongPressWall(input);
        EXPECT_EQ(Shown(game), expected);
    }
    for (WallSwappingEvent* w : game.FindAll<WallSwappingEvent>()) EXPECT_EQ(w->CurrentActiveGameObject(), 1);
}

// Only A unlocked: A shows, the long press is not offered and changes nothing; once B's task is done,
// the next visit opens on B at once.
TEST(WallSwappingEvent, OffersNothingUntilATaskUnlocksAnotherWallpaper) {
    engine::testing::Game game(WithHooks());
    BootManagers(game);
    LoadKitchen(game);
    EXPECT_EQ(Shown(game), "AAA");
    for (WallSwappingEvent* w : game.FindAll<WallSwappingEvent>()) EXPECT_FALSE(w->GetAnyTaskIsUnlocked());
    engine::InputSimulator input;
    LongPressWall(input);
    EXPECT_EQ(Shown(game), "AAA");

    CompleteTask(MT::TaskPack03);
    LoadKitchen(game);
    EXPECT_EQ(Shown(game), "BBB");
    EXPECT_TRUE(game.FindAll<WallSwappingEvent>().front()->GetAnyTaskIsUnlocked());
}

// No task manager (the room started without the overworld): every wallpaper counts as unlocked, with a note.
TEST(WallSwappingEvent, WithoutTheTaskManagerEveryWallpaperIsUnlocked) {
    engine::testing::Game game(WithHooks());
    engine::LogCapture log;
    game.LoadSceneFromText("Main", R"({"objects": [{"name": "Managers", "components": [{"type": "RoomManager"}]}]})");
    game.StepFrames(2);
    LoadKitchen(game);
    EXPECT_EQ(Shown(game), "BBB");
    EXPECT_TRUE(log.Contains(WallSwappingEvent::kNoTaskManager));
    engine::InputSimulator input;
    for (const char* expected : {"CCC", "AAA", "BBB"}) {
        LongPressWall(input);
        EXPECT_EQ(Shown(game), expected);
    }
}
