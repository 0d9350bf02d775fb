/*
 * These tests follow a decoration item through being dropped, put back or deleted in a kitchen
 * built from three copies. The fixture loads the scene, finds the middle copy and creates items in
 * it, and each test then moves an item and drops or bins it. A legal drop stays, and an illegal
 * one returns to the saved position or, without one, deletes the item with its associated set.
 * Results are read from the transforms, the saved keys and the queued analytics events.
 */
#include <gtest/gtest.h>

#include "engine/art/Image.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/testing/Game.h"
#include "src/decorating/MetaGameEditorItem.h"
#include "src/decorating/MetaGameItemManager.h"
#include "src/decorating/MetagameSaveAssistant.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/services/backend/QFNetAnalytics.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/rooms/RoomPoolable.h"

using namespace nookery;
using Quillforge::QFNetAnalytics;

namespace {

// The kitchen as three copies 30 units apart; the middle copy's decor area has barriers at x = -5 and 5,
// the floor top at y = -2 and the wall bottom at y = -1.
struct Kitchen {
    // Declared first so that the game exists before the constructor body uses it and is destroyed
    // after the other members.
    engine::testing::Game game;
    Room* room = nullptr;
    RoomPoolable* middle = nullptr;

    Kitchen() {
        // At 100 pixels per unit the background is 30 units wide, which matches the spacing of the
        // copies. The barriers are 1 unit wide, so centres at -5.5 and 5.5 put their inner edges
        // at -5 and 5.
        engine::Sprite::Create("Wide", std::make_shared<engine::Image>(3000, 1000, engine::Color32{200, 200, 200, 255}), 100);
        engine::Sprite::Create("Barrier", std::make_shared<engine::Image>(100, 400, engine::Color32{0, 0, 255, 255}), 100);
        engine::Sprite::Create("Pot", std::make_shared<engine::Image>(100, 100, engine::Color32{255, 0, 0, 255}), 100);
        engine::Resources::LoadAssetFromText("Metagame/Saucer", R"({"type": "MetagameItemScriptableObject",
            "playerPrefID": "Saucer", "itemType": "Moveable"})");
        // The pot lists the saucer as associated, but the saucer does not list the pot. This link
        // is what makes deleting the pot take the saucer with it.
        engine::Resources::LoadAssetFromText("Metagame/TeaPot", R"({"type": "MetagameItemScriptableObject",
            "playerPrefID": "TeaPot", "itemType": "Moveable", "prefabSortingOrder": 3,
            "associatedScriptables": ["Metagame/Saucer"]})");
        game.LoadSceneFromText("Kitchen", R"({"objects": [
          {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
           "components": [ {"type": "Camera", "orthographic": true, "orthographicSize": 5} ]},
          {"id": 2, "name": "Managers", "components": [ {"type": "RoomManager", "currentRoom": "Kitchen"},
            {"type": "MetaGameItemManager", "metagameItemScriptables": ["Metagame/TeaPot", "Metagame/Saucer"]},
            {"type": "QFAnalyticsManager"}, {"type": "InputHandler"} ]},
          {"id": 3, "name": "Room", "components": [ {"type": "Room", "roomName": "Kitchen"} ], "children": [
            {"id": 4, "name": "KitchenCopy", "components": [ {"type": "RoomPoolable", "Background": 5,
              "MetagameObjects": 6, "MetagameArea": "#7/MetagameArea"} ], "children": [
              {"id": 5, "name": "Background", "components": [ {"type": "SpriteRenderer", "sprite": "Wide"} ]},
              {"id": 6, "name": "Decor"},
              {"id": 7, "name": "Area", "components": [ {"type": "MetagameArea", "leftAreaBarrier": "#8/SpriteRenderer",
                "rightAreaBarrier": "#9/SpriteRenderer", "topOfFloorBound": "#10/Transform",
                "bottomOfWallBound": "#11/Transform"} ], "children": [
                {"id": 8, "name": "Left", "position": [-5.5, 0, 0], "components": [ {"type": "SpriteRenderer", "sprite": "Barrier"} ]},
                {"id": 9, "name": "Right", "position": [5.5, 0, 0], "components": [ {"type": "SpriteRenderer", "sprite": "Barrier"} ]},
                {"id": 10, "name": "FloorTop", "position": [0, -2, 0]},
                {"id": 11, "name": "WallBottom", "position": [0, -1, 0]} ]} ]} ]} ]})");
        // The room's copies are looked up only after these frames have run.
        game.StepFrames(2);
        room = game.Find<Room>();
        middle = RoomManager::Instance()->GetRoomInstanceClosestToMiddleOfScreen().instance.get();
        // Start-up may have queued events of its own; clearing them lets the tests compare the
        // whole queue.
        QFNetAnalytics::ClearQueuedEvents();
    }

    // An editor version of the item under the middle copy's decor holder, at that local position.
    MetaGameEditorItem* EditorItem(const std::string& id, engine::Vector3 local) {
        // The parent is the middle copy's decor holder, so the position given is local to that
        // copy.
        auto* go = engine::GameObject::Create(id, middle->MetagameObjects->transform());
        go->transform()->SetLocalPosition(local);
        go->AddComponent<engine::BoxCollider>();
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::Sprite::Find("Pot");
        auto* item = go->AddComponent<MetaGameEditorItem>();
        item->PlayerPrefID = id;
        item->metaSpriteRenderer = sr;
        item->dragCollider = go->GetComponent<engine::BoxCollider>();
        item->objectRenderers = {engine::Ref<engine::Renderer>(sr)};
        // The point 20 % up the sprite must lie below the floor top at -2. A pot 1 unit high
        // centred at y = -2.5 has its base at -3 and that point at -2.8, so it may stand there.
        item->itemPlacementRestrictions = {{EditorItemPlacementRestrictions::PlacementRestrictionType::FloorOnly, 0.2f}};
        item->scriptableObject = engine::Resources::Load<MetagameItemScriptableObject>("Metagame/" + id);
        // Gives the new components a frame to start before a test uses them.
        game.Step();
        return item;
    }

    // Each event becomes its name, a space and its JSON data, so names, contents and order can be
    // compared as plain strings.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (auto& e : QFNetAnalytics::QueuedEvents()) out.push_back(e.Name + " " + e.Data);
        return out;
    }
};

}  // namespace

TEST(MetaGameEditorItem, ADropWhereItMayStandKeepsItThereAtDepthZeroInTheMiddleCopy) {
    Kitchen k;
    ASSERT_EQ(k.room->ActiveInstances().size(), 3u);
    ASSERT_NE(k.middle, nullptr);
    auto* pot = k.EditorItem("TeaPot", {1, -2.5f, 0});
    // The glow, the parent, the depth and the state are all put into their carried form here, so
    // that the checks after the drop show each one being reset.
    pot->SetGlowOpacity(1);
    pot->transform()->SetParent(k.room->transform());  // carried: under the room at the carry depth
    pot->transform()->SetPosition({1, -2.5f, -10});
    pot->SetState(InteractionState::Moving);

    pot->DropObject();
    EXPECT_EQ(pot->transform()->parent(), k.middle->MetagameObjects->transform());
    // x and y are kept and only the depth changes, from -10 to 0.
    EXPECT_EQ(pot->transform()->position(), engine::Vector3(1, -2.5f, 0));
    EXPECT_EQ(pot->transform()->localPosition().z, 0);
    EXPECT_EQ(pot->State(), InteractionState::Dropped);
    EXPECT_EQ(pot->metaSpriteRenderer->material()->GetFloat("_GlowOpacity", -1), 0);
    EXPECT_EQ(pot->metaSpriteRenderer->sortingOrder, 3 + 100 + 3 + 4);
    // A drop that is accepted reports nothing; the deletions in the later tests do.
    EXPECT_TRUE(k.Events().empty());
}

TEST(MetaGameEditorItem, AnIllegalDropGoesBackToTheSavedPosition) {
    Kitchen k;
    auto* pot = k.EditorItem("TeaPot", {2, -2.5f, 0});
    // The saved position is what separates this case from the next one: with it the item goes
    // back, without it the item is deleted.
    MetagameSaveAssistant::SetItemSavedPosition("TeaPot", 2, -2.5f);
    struct {
        // At x = 5 the pot spans 4.5 to 5.5 and crosses the barrier's edge at 5. At y = 1 the
        // point 20 % up is at 0.7, far above the floor top at -2.
        engine::Vector3 at;
        const char* why;
    } drops[] = {{{5, -2.5f, 0}, "on the right barrier"}, {{0, 1, 0}, "up on the wall"}};
    for (auto d : drops) {
        pot->transform()->SetPosition(d.at);
        // A new capture for each drop keeps the first drop's message from satisfying the second
        // check.
        engine::LogCapture log;
        pot->DropObject();
        EXPECT_TRUE(log.Contains("Resetting position - dropped illegally")) << d.why;
        EXPECT_EQ(pot->transform()->localPosition(), engine::Vector3(2, -2.5f, 0)) << d.why;
        EXPECT_FALSE(pot->IsPendingDestroy()) << d.why;
    }
}

TEST(MetaGameEditorItem, AnIllegalDropOfANeverSavedItemDeletesItsWholeSet) {
    Kitchen k;
    auto* saucer = k.EditorItem("Saucer", {-1, -2.5f, 0});
    auto* pot = k.EditorItem("TeaPot", {1, -2.5f, 0});
    // Only the saucer has a saved position. The decision rests on the item that was dropped, so
    // this does not save the saucer from being deleted with the pot.
    MetagameSaveAssistant::SetItemSavedPosition("Saucer", -1, -2.5f);
    EXPECT_EQ(MetaGameItemManager::Instance()->GetEditorItemInRoom("Saucer"), saucer);
    // The pot now spans -5.7 to -4.7, so it overlaps the left barrier, whose inner edge is at -5.
    pot->transform()->SetPosition({-5.2f, -2.5f, 0});
    pot->DropObject();
    EXPECT_TRUE(pot->IsPendingDestroy());
    EXPECT_TRUE(saucer->IsPendingDestroy());
    // The associated item is reported before the one that was dropped, and each exactly once.
    EXPECT_EQ(k.Events(), (std::vector<std::string>{R"(decorations_asset_deleted {"itemName":"Saucer"})",
                                                    R"(decorations_asset_deleted {"itemName":"TeaPot"})"}));
    EXPECT_FALSE(Quillforge::QFPlayerPrefs::HasKey("MetagameItem/Kitchen/Saucer"));
    // Until this step both items are only marked for destruction, so the pointers can still be
    // read above. Afterwards the items are looked up by id instead.
    k.game.Step();
    EXPECT_EQ(MetaGameItemManager::Instance()->GetEditorItemInRoom("TeaPot"), nullptr);
    EXPECT_EQ(MetaGameItemManager::Instance()->GetEditorItemInRoom("Saucer"), nullptr);
}

TEST(MetaGameItemManager, TheBinDeletesTheHeldItemAndItsSet) {
    Kitchen k;
    auto* manager = MetaGameItemManager::Instance();
    manager->DeleteHeldEditorObject();  // nothing held: nothing happens
    auto* saucer = k.EditorItem("Saucer", {-1, -2.5f, 0});
    auto* pot = k.EditorItem("TeaPot", {1, -2.5f, 0});
    // Unlike an illegal drop, the bin deletes an item even when it has a saved position, and
    // removes the saved key as well.
    MetagameSaveAssistant::SetItemSavedPosition("TeaPot", 1, -2.5f);
    // The manager takes its target from the input handler, so the pot has to be held there before
    // the bin is used.
    InputHandler::Instance()->PickupObject(pot);
    ASSERT_EQ(InputHandler::Instance()->HeldObject(), pot);
    manager->DeleteHeldEditorObject();
    EXPECT_TRUE(pot->IsPendingDestroy());
    EXPECT_TRUE(saucer->IsPendingDestroy());
    EXPECT_FALSE(Quillforge::QFPlayerPrefs::HasKey("MetagameItem/Kitchen/TeaPot"));
    EXPECT_EQ(k.Events().size(), 2u);
}
