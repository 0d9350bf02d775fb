/*
 * These tests cover the item manager's catalogue and edit mode, the release of loaded assets, and
 * the world positions of an area's markers. Each one registers its item assets as text first, then
 * loads a scene whose components refer to them by path or to other objects by id. The manager is
 * then reached through its instance, and the results are read from its lists, its edit mode or the
 * captured log.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/testing/Game.h"
#include "src/decorating/MetaGameItemManager.h"
#include "src/decorating/MetagameArea.h"
#include "src/decorating/MetagameObjectPlacementPanel.h"

using namespace nookery;
using Type = MetagameItemScriptableObject::MetaGameObjectType;

namespace {

// Registers an item asset under Metagame/ plus its id, the path by which scenes list it. The pack
// number is padded to two digits to match the enum's names, so 3 becomes DecorPack03.
void Item(const std::string& id, const std::string& type, int pack) {
    char packName[16];
    std::snprintf(packName, sizeof packName, "DecorPack%02d", pack);
    engine::Resources::LoadAssetFromText("Metagame/" + id, R"({"type": "MetagameItemScriptableObject", "playerPrefID": ")" +
                                                              id + R"(", "itemType": ")" + type + R"(", "itemPack": ")" +
                                                              packName + R"("})");
}

std::vector<std::string> Ids(const std::vector<MetaGameItemManager::ItemPtr>& list) {
    std::vector<std::string> out;
    for (auto& i : list) out.push_back(i->playerPrefID);
    return out;
}

}  // namespace

TEST(MetaGameItemManager, TheCatalogueSplitsIntoFurnitureAndMovableListsOrderedByPack) {
    engine::testing::Game game;
    Item("Sofa", "Furniture", 3);
    Item("Cup", "Moveable", 1);
    Item("Rug", "Furniture", 0);
    Item("Lamp", "Furniture", 3);
    Item("Bed", "Furniture", 2);
    Item("Ball", "Moveable", 0);
    // The capture has to be open before the load, because the missing entry is reported while the
    // catalogue is being built.
    engine::LogCapture log;
    game.LoadSceneFromText("Main", R"({"objects": [ {"id": 1, "name": "Decor", "components": [
        {"type": "MetaGameItemManager", "metagameItemScriptables": ["Metagame/Sofa", "Metagame/Cup", "Metagame/Rug",
         null, "Metagame/Lamp", "Metagame/Bed", "Metagame/Ball"]} ]} ]})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find item at index 3!!"));
    game.Step();
    auto* m = MetaGameItemManager::Instance();
    // Sorting keeps the listed order within a pack: Sofa and Lamp are both in pack 3 and stay in
    // that order, after Rug from pack 0 and Bed from pack 2. The null entry is left out without
    // stopping the items after it.
    EXPECT_EQ(Ids(m->unlockedRoomFurniture), (std::vector<std::string>{"Rug", "Bed", "Sofa", "Lamp"}));
    EXPECT_EQ(Ids(m->unlockedMoveableScriptables), (std::vector<std::string>{"Ball", "Cup"}));
    EXPECT_EQ(Ids(m->metagameItemScriptablesDict[MetagameItemScriptableObject::MetagameItemPack::DecorPack03]),
              (std::vector<std::string>{"Sofa", "Lamp"}));
    // The scene does not set this, so 10 is the component's default.
    EXPECT_EQ(m->maxNumberOfItemsAllowedInRoom, 10);
}

TEST(MetaGameItemManager, EditModeIsTheDecoratingPanelShowingAndItsListScrollsOnRequest) {
    engine::testing::Game game;
    game.LoadSceneFromText("Main", R"({"objects": [ {"id": 1, "name": "Decor", "components": [
        {"type": "MetaGameItemManager"} ]},
        {"id": 2, "name": "Placement", "active": false, "components": [ {"type": "MetagameObjectPlacementPanel",
          "scrollRect": "#3/ScrollRect"} ], "children": [
          {"id": 3, "name": "List", "components": [ {"type": "RectTransform"}, {"type": "ScrollRect"} ]} ]} ]})");
    auto* m = MetaGameItemManager::Instance();
    // The panel starts inactive, so the search has to include inactive objects.
    auto* panel = game.Find<MetagameObjectPlacementPanel>(true);
    bool editingWhenRaised = true;
    int started = 0;
    // The handler asks the manager during the event itself, which checks the order inside Show:
    // edit mode must already be on when the listeners run.
    panel->onEditModeStarted.Add([&] {
        ++started;
        editingWhenRaised = m->IsInEditMode();
    });
    EXPECT_FALSE(m->IsInEditMode());
    panel->Show();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(editingWhenRaised);  // characters drop what they hold with the panel already up
    EXPECT_TRUE(m->IsInEditMode());
    panel->Show();  // shown again while showing: no second start
    EXPECT_EQ(started, 1);
    // Disabling the component is enough to end edit mode, even though its object stays active.
    panel->SetEnabled(false);
    EXPECT_FALSE(m->IsInEditMode());
    panel->SetEnabled(true);
    panel->Hide();
    EXPECT_FALSE(m->IsInEditMode());
    panel->Show();
    // A count of exactly 2 also shows that enabling the component again did not raise the event;
    // only Show after a Hide did.
    EXPECT_EQ(started, 2);
    // The touch dispatcher switches the list's scrolling off while an item is dragged out, and on again.
    panel->SetScrollRectMovementEnabled(false);
    EXPECT_FALSE(panel->scrollRect->enabled());
    panel->SetScrollRectMovementEnabled(true);
    EXPECT_TRUE(panel->scrollRect->enabled());
    // The manager outlives the panel, so it must report no edit mode once the panel has been
    // destroyed.
    engine::Destroy(panel->gameObject());
    game.Step();
    EXPECT_FALSE(m->IsInEditMode());
}

TEST(MetaGameItemManager, LeavingARoomReleasesWhatEveryItemLoaded) {
    engine::testing::Game game;
    Item("Cup", "Moveable", 1);
    engine::Resources::LoadAssetFromText("Decor/CupReal", R"({"type": "MetagameItemScriptableObject"})");
    game.LoadSceneFromText("Main", R"({"objects": [ {"id": 1, "name": "Decor", "components": [
        {"type": "MetaGameItemManager", "metagameItemScriptables": ["Metagame/Cup"]} ]} ]})");
    auto* cup = engine::Resources::Load<MetagameItemScriptableObject>("Metagame/Cup");
    // The test starts a load on the item directly, standing in for what an editor item would have
    // loaded.
    cup->editorSpriteLoad = engine::LoadAssetAsync<engine::Object>("Decor/CupReal");
    EXPECT_TRUE(cup->editorSpriteLoad.IsValid());
    // Taken before the release, because the handle is no longer valid afterwards and the released
    // flag could not be reached through it.
    auto state = cup->editorSpriteLoad.state();
    MetaGameItemManager::Instance()->ReleaseAllMetagameRefs();
    EXPECT_TRUE(state->released);
    EXPECT_FALSE(cup->editorSpriteLoad.IsValid());
}

TEST(MetagameArea, EdgeAndWallMarkersGiveWorldCoordinates) {
    engine::testing::Game game;
    // The markers are nested two levels deep, so their world x adds up all the parents: 10 + 1 - 6
    // = 5 on the left and 10 + 1 + 7 = 18 on the right. A local reading would give -6 and 7.
    game.LoadSceneFromText("Room", R"({"objects": [
      {"id": 1, "name": "Copy", "position": [10, 0, 0], "children": [
        {"id": 2, "name": "Area", "position": [1, 0, 0], "components": [ {"type": "MetagameArea",
          "leftHandEdgeOfArea": "#3/Transform", "righthandEdgeOfArea": "#4/Transform",
          "bottomOfWallBound": "#5/Transform"} ], "children": [
          {"id": 3, "name": "Left", "position": [-6, 0, 0]}, {"id": 4, "name": "Right", "position": [7, 0, 0]},
          {"id": 5, "name": "Wall", "position": [0, -1.5, 0]} ]} ]} ]})");
    auto* area = game.Find<MetagameArea>();
    EXPECT_FLOAT_EQ(area->GetLeftMostAllowedScreenPosition(), 5);
    EXPECT_FLOAT_EQ(area->GetRightMostAllowedScreenPosition(), 18);
    EXPECT_FLOAT_EQ(area->GetBottomOfWallY(), -1.5f);
    // A missing marker is not fatal: the method logs an error and returns 0.
    area->bottomOfWallBound = nullptr;
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(area->GetBottomOfWallY(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bottomOfWallBound is not set"));
}
