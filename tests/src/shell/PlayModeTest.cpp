// The play code underneath asks PlayMode; the minigame, decorating and tutorial subsystems each answer.
#include <gtest/gtest.h>

#include "engine/testing/Game.h"
#include "src/core/PlayMode.h"
#include "src/decorating/MetagameObjectPlacementPanel.h"
#include "src/minigames/framework/Minigame.h"
#include "src/tutorials/FTUHandPanel.h"

using namespace nookery;

// Checks the answers in three stages: all subsystems idle, then the decorating and tutorial panels
// shown, then a minigame scene loaded.
TEST(PlayMode, TheMinigameDecoratingAndTutorialSubsystemsAnswerForThemselves) {
    engine::testing::Game game;
    game.LoadSceneFromText("Main", R"({"objects": [
      {"id": 1, "name": "Decor", "components": [ {"type": "MetaGameItemManager"} ]},
      {"id": 2, "name": "Placement", "active": false, "components": [ {"type": "MetagameObjectPlacementPanel"} ]},
      {"id": 3, "name": "HandPanel", "active": false, "components": [ {"type": "FTUHandPanel"} ]},
      {"id": 4, "name": "Table"} ]})");
    engine::GameObject* table = game.FindObject("Table");
    // Both panels exist but are inactive, so these answers show that a panel's presence alone does
    // not switch a mode on.
    EXPECT_FALSE(PlayMode::InMinigame());
    EXPECT_EQ(PlayMode::MinigameCamera(), nullptr);
    EXPECT_FALSE(PlayMode::PartOfMinigame(table));
    EXPECT_FALSE(PlayMode::InEditMode());
    EXPECT_FALSE(PlayMode::TutorialRunning());

    // The panel starts inactive, hence the true passed to Find. Show alone must turn edit mode on,
    // with no frame stepped.
    game.Find<MetagameObjectPlacementPanel>(true)->Show();
    EXPECT_TRUE(PlayMode::InEditMode());
    game.Find<FTUHandPanel>(true)->Show();
    EXPECT_TRUE(PlayMode::TutorialRunning());

    game.LoadSceneFromText("FeedBunny", R"({"objects": [
      {"id": 1, "name": "MinigameCamera", "tag": "MinigameCamera", "components": [ {"type": "Camera"} ]},
      {"id": 2, "name": "Minigame", "components": [ {"type": "Minigame", "id": "FeedBunno"} ],
       "children": [ {"id": 3, "name": "Carrot", "active": false} ]} ]})");
    game.Step();
    ASSERT_TRUE(PlayMode::InMinigame());
    EXPECT_EQ(PlayMode::MinigameCamera(), game.FindObject("MinigameCamera")->GetComponent<engine::Camera>());
    // Carrot is an inactive child, reached through its parent's transform. Being below the
    // Minigame object is enough to count as part of it.
    EXPECT_TRUE(PlayMode::PartOfMinigame(game.FindObject("Minigame")->transform()->Find("Carrot")->gameObject()));
    PlayMode::DisableMinigameInput(1.0f);
    // Checked without stepping, so the one second of disabled input cannot have run out.
    EXPECT_TRUE(Minigame::Instance()->InputDisabled());
}
