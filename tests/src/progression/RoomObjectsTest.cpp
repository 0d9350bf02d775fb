/*
 * Builds small scenes from text, drives the room objects that react to task progress, hints and
 * minigame choices, and reads back what is visible, where it stands and who still listens.
 * Progress goes in through the task manager, while the objects are asked to re-check by a direct
 * call or by stepping the game. Several effects land on a frame boundary, such as destruction,
 * following and listener removal. The number and place of the steps between an action and its
 * check are therefore part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ProgressionTestUtil.h"
#include "engine/art/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/progression/ContentUnlockObject.h"
#include "src/progression/HintBubble.h"
#include "src/progression/SubtaskManager.h"
#include "src/progression/UnlockAdvancedMinigameSubtaskObject.h"
#include "src/progression/UnlockContentTaskManager.h"

using namespace nookery;
using namespace progressiontest;
using MT = UnlockContentTask::MainTaskType;
using ST = UnlockContentTask::SubTaskType;

namespace {

// Makes a plain red sprite of w by h pixels at 100 pixels per unit, so world sizes in the tests
// are the pixel sizes divided by 100.
engine::Sprite* Box(const std::string& name, int w, int h) {
    return engine::Sprite::Create(name, std::make_shared<engine::Image>(w, h, engine::Color32{255, 0, 0, 255}), 100);
}

}  // namespace

TEST(ContentUnlockObject, PresentOnlyWhenItsTaskConditionHolds) {
    engine::testing::Game game;
    // One subtask and one interaction give a goal of 1, so a single Football interaction later
    // completes the whole task.
    Task("Done", R"("taskType": "TaskPack05", "subTaskTypes": ["Football"], "interactionsNeeded": 1,
                    "maxProgressPerDay": 1)");
    game.LoadSceneFromText("Main", ManagersScene({"Done"}));
    game.StepFrames(2);
    auto* manager = UnlockContentTaskManager::Instance();
    auto make = [](const char* name, const char* task, const char* when) {
        auto* go = engine::GameObject::Create(name);
        // The object is switched off before the component is added, so the required task and the
        // condition can be set before the first explicit check. It also means that the crate can
        // only become visible through TryUnlockItem switching it on.
        go->SetActive(false);
        auto* c = go->AddComponent<ContentUnlockObject>();
        c->requiredTask = *engine::EnumParse<MT>(task);
        c->itemUnlocksWhen = *engine::EnumParse<ContentUnlockObject::TaskLockedStatus>(when);
        return c;
    };
    auto* unlocked = make("Shelf", "TaskPack05", "TaskUnlocked");
    auto* locked = make("Crate", "TaskPack05", "TaskLocked");
    auto* absent = make("Lamp", "TaskPack09", "TaskUnlocked");  // no such task: never complete

    // With no progress yet the task counts as locked: the crate, which wants that, is switched on,
    // and the other two stay off.
    for (auto* c : {unlocked, locked, absent}) c->TryUnlockItem();
    EXPECT_FALSE(unlocked->gameObject()->activeSelf());
    EXPECT_TRUE(locked->gameObject()->activeSelf());
    EXPECT_FALSE(absent->gameObject()->activeSelf());

    // Completing the task does not have to reach the objects by itself here; the second round of
    // TryUnlockItem calls flips both. The crate going off shows that the call works in both
    // directions.
    manager->AddTaskProgress(MT::TaskPack05, ST::Football);
    for (auto* c : {unlocked, locked, absent}) c->TryUnlockItem();
    EXPECT_TRUE(unlocked->gameObject()->activeSelf());
    EXPECT_FALSE(locked->gameObject()->activeSelf());
    EXPECT_FALSE(absent->gameObject()->activeSelf());
}

TEST(ContentUnlockObject, ChecksAtCreationAndAStartDisabledObjectSwitchesOff) {
    engine::testing::Game game;
    // The scene holds no task manager, and the required task then counts as locked. An object
    // wanting TaskLocked stays, while one with the default condition goes away.
    game.LoadSceneFromText("Room", R"({"objects": [
      {"id": 1, "name": "Locked", "components": [ {"type": "ContentUnlockObject", "itemUnlocksWhen": "TaskLocked"} ]},
      {"id": 2, "name": "Unlocked", "components": [ {"type": "ContentUnlockObject"} ]},
      {"id": 3, "name": "Off", "components": [ {"type": "ContentUnlockObject", "itemUnlocksWhen": "TaskLocked",
                                                  "objectStartsDisabled": true} ]} ]})");
    // FindObject does not return objects that are switched off, so a null result below stands for
    // an inactive object.
    EXPECT_TRUE(game.FindObject("Locked") != nullptr);
    EXPECT_EQ(game.FindObject("Unlocked"), nullptr);  // switched off at creation
    game.Step();
    EXPECT_EQ(game.FindObject("Off"), nullptr);  // switched off when it started
    EXPECT_TRUE(game.FindObject("Locked") != nullptr);
}

TEST(HintBubble, FollowsItsObjectAndReleasesItselfWhenTheObjectIsGone) {
    engine::testing::Game game;
    game.LoadSceneFromText("Room", R"({"objects": [
      {"id": 1, "name": "Bubble", "scale": [2, 2, 1], "components": [ {"type": "HintBubble"} ],
       "children": [ {"id": 2, "name": "Bit_Phone_Small", "scale": [0.5, 0.5, 1]} ]},
      {"id": 3, "name": "Lamp", "position": [4, 1, 0]} ]})");
    auto* bubble = game.Find<HintBubble>();
    ASSERT_TRUE(bubble->initialised);
    // The scene text sets no spriteTransform; initialisation takes it from the child of this name.
    EXPECT_EQ(bubble->spriteTransform.get(), game.FindObject("Bubble/Bit_Phone_Small")->transform());
    EXPECT_EQ(bubble->defaultFollowOffset, engine::Vector3(2, 0.5f, 0));

    auto* lamp = game.FindObject("Lamp");
    bubble->Configure(lamp, {0, 1, 0});
    EXPECT_TRUE(bubble->following);
    game.Step();
    // The place is the object's position plus the configured offset plus the default one: (4, 1) +
    // (0, 1) + (2, 0.5) = (6, 2.5). After the lamp moves to (-1, 0) the same sum gives (1, 1.5).
    EXPECT_EQ(bubble->transform()->position(), engine::Vector3(6, 2.5f, 0));
    lamp->transform()->SetPosition({-1, 0, 0});
    game.Step();
    EXPECT_EQ(bubble->transform()->position(), engine::Vector3(1, 1.5f, 0));

    // Without this change the scale would still be (2, 2, 1) at the end, and the check that
    // release restores it would prove nothing.
    bubble->transform()->SetLocalScale({0.2f, 0.2f, 1});  // shrunk by an animation
    engine::Destroy(lamp);
    game.Step();  // the lamp goes at the end of this frame
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    // The bubble still saw the lamp during the previous frame, so it takes this second step to
    // find its object gone and let go.
    game.Step();
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
    EXPECT_FALSE(bubble->following);
    EXPECT_EQ(bubble->followObject.get(), nullptr);
    EXPECT_EQ(bubble->transform()->localScale(), engine::Vector3(2, 2, 1));
}

TEST(HintBubble, ThePictureFillsThreeQuartersOfTheCloudAlongItsLongerSide) {
    engine::testing::Game game;
    Box("Cloud", 200, 100);  // 2 x 1 units
    game.LoadSceneFromText("Room", R"({"objects": [
      {"id": 1, "name": "Bubble", "components": [ {"type": "HintBubble", "spriteRenderer": "#3/SpriteRenderer",
                                                    "cloudBigTransform": "#2/Transform"} ],
       "children": [ {"id": 2, "name": "Cloud", "components": [ {"type": "SpriteRenderer", "sprite": "Cloud"} ]},
                     {"id": 3, "name": "Bit_Phone_Small", "scale": [3, 3, 1],
                      "components": [ {"type": "SpriteRenderer"} ]} ]} ]})");
    auto* bubble = game.Find<HintBubble>();
    auto* picture = bubble->spriteTransform.get();
    // The UI image is attached by hand after the scene has loaded, so SetSprite has two targets to
    // fill: the sprite renderer and this image.
    auto* uiGo = engine::GameObject::Create("BubbleImage");
    uiGo->UseTransform<engine::ui::RectTransform>();
    bubble->image = uiGo->AddComponent<engine::ui::Image>();
    // The first case is 0.5 x 4 units and the cloud is 1 high, so the scale is 0.75 / 4 = 0.1875
    // and the width 0.5 * 0.1875 = 0.75 / 8. The square goes by the cloud's width of 2 and becomes
    // 1.5 high, which is more than the cloud's own height.
    struct Case {
        int w, h;
        float height;  // of the picture after fitting, in world units
        float width;
    } cases[] = {
        {50, 400, 0.75f, 0.75f / 8},  // taller than wide: 75 % of the cloud's height
        {400, 50, 1.5f / 8, 1.5f},    // wider than tall: 75 % of the cloud's width
        {100, 100, 1.5f, 1.5f},       // square: by width
    };
    for (auto c : cases) {
        bubble->SetSprite(Box("Pic" + std::to_string(c.w) + "x" + std::to_string(c.h), c.w, c.h));
        // The bounds include the scale, so this measures the fitted picture in the world, whatever
        // scale the previous case left behind.
        engine::Vector3 size = bubble->spriteRenderer->bounds().size();
        EXPECT_NEAR(size.y, c.height, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(size.x, c.width, 1e-4) << c.w << "x" << c.h;
        EXPECT_EQ(picture->localScale().z, 1.0f);
        EXPECT_EQ(bubble->image->sprite, bubble->spriteRenderer->sprite);  // both picture targets
    }
    // Clearing the picture brings back the scale from the scene text, not the one of the last
    // fitted picture.
    bubble->SetSprite(nullptr);
    EXPECT_EQ(picture->localScale(), engine::Vector3(3, 3, 1));
    EXPECT_EQ(bubble->spriteRenderer->sprite, nullptr);

    // The scale was just restored to (3, 3, 1), so an unchanged value shows that no fitting took
    // place.
    bubble->autoResizeSprite = false;
    bubble->SetSprite(Box("Pic2", 400, 50));
    EXPECT_EQ(picture->localScale(), engine::Vector3(3, 3, 1));
}

TEST(UnlockAdvancedMinigameSubtaskObject, EveryEnableAddsARefreshListenerAndThePlayButtonRemovesOneAtFrameEnd) {
    engine::testing::Game game;
    // The managers come first and the room is added to them, because the trigger subscribes to the
    // subtask manager when it is enabled.
    game.LoadSceneFromText("Main", ManagersScene({}));
    game.LoadSceneFromText("Room", R"({"objects": [ {"id": 1, "name": "DuckTrigger", "components": [
        {"type": "UnlockAdvancedMinigameSubtaskObject", "Subtask": "MatchDuckMiniGame01",
         "relatedMinigame": "RubberDucks"} ]} ]})",
                           engine::LoadSceneMode::Additive);
    auto* subtasks = SubtaskManager::Instance();
    auto* trigger = game.Find<UnlockAdvancedMinigameSubtaskObject>();
    // This count already includes the trigger's own first listener, which is why the last check
    // expects to return to it exactly.
    int before = subtasks->onTasksRefresh.Count();
    EXPECT_EQ(trigger->RefreshSubscriptions(), 1);
    // Disabling leaves the old listener in place, so enabling again raises the trigger's count
    // from 1 to 2.
    trigger->gameObject()->SetActive(false);
    trigger->gameObject()->SetActive(true);  // back from a minigame: one more
    EXPECT_EQ(subtasks->onTasksRefresh.Count(), before + 1);
    EXPECT_EQ(trigger->RefreshSubscriptions(), 2);

    trigger->CorrectMinigameSelectedCheck(MinigameID::Potions);  // another minigame: nothing
    // A removal would only show once the frame has ended, so the unchanged count has to be read
    // after a step.
    game.Step();
    EXPECT_EQ(trigger->RefreshSubscriptions(), 2);

    trigger->CorrectMinigameSelectedCheck(MinigameID::RubberDucks);  // removed when the frame ends
    EXPECT_EQ(trigger->RefreshSubscriptions(), 2);
    game.Step();
    // One listener goes, not both: the count falls from 2 to 1 and the trigger still hears
    // refreshes.
    EXPECT_EQ(trigger->RefreshSubscriptions(), 1);
    EXPECT_EQ(subtasks->onTasksRefresh.Count(), before);
}
