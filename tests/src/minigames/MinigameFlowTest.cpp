// Into a minigame from its room's badge and out again, on the shipped rooms, scenes and panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MinigameTestUtil.h"
#include "engine/app/Time.h"
#include "engine/input/KeyCode.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/minigames/framework/MinigameTrigger.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"
#include "src/shell/ui/panels/PanelManager.h"

using namespace nookery;
using minigametest::House;
using minigametest::Showing;
using Quillforge::QFPlayerPrefs;

TEST(MinigameEntry, ABadgeZoomsIntoItsSceneAndTheBackKeyBringsTheRoomBack) {
    House h("Kitchen");
    engine::Transform* cam = engine::Camera::main()->transform();
    // A copy of the starting position, to compare with once the camera has come back.
    engine::Vector3 home = cam->position();
    // The room exists in several copies, so the badge is taken from the one at the middle of the
    // screen, where a tap can reach it.
    engine::GameObject* badge = h.Middle("Trigger_FeedBunno");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->transform()->Find("Ribbon")->gameObject()->activeSelf()) << "never played";
    EXPECT_TRUE(Showing<RoomHUDPanel>());

    h.input.Tap(House::ScreenOf(badge->transform()->position()));
    h.game.StepSeconds(1.0);
    // One second is halfway through the zoom. The two bounds together catch a camera that has not
    // moved and one that has jumped straight to its end.
    EXPECT_GT(cam->position().z, home.z + 0.5f) << "on the way in";
    EXPECT_LT(cam->position().z, -6.1f) << "the zoom takes 2 s";
    // The visit is stored while the camera is still zooming, before the scene is reached, but the
    // ribbon does not follow yet.
    EXPECT_TRUE(QFPlayerPrefs::GetBool("FeedBunno Played"));
    EXPECT_TRUE(badge->transform()->Find("Ribbon")->gameObject()->activeSelf()) << "until the room refreshes";
    ASSERT_TRUE(h.StepUntilActive("FeedBunno"));
    h.game.StepFrames(5);
    ASSERT_TRUE(Minigame::Available());
    EXPECT_EQ(Minigame::Instance()->ID(), MinigameID::FeedBunno);
    // The room manager keeps its active room during the minigame and only switches the object off,
    // so the same room can be switched on again afterwards.
    EXPECT_FALSE(RoomManager::Instance()->ActiveRoom()->gameObject()->activeSelf());
    EXPECT_TRUE(Showing<MinigamePanel>());
    EXPECT_EQ(QFPlayerPrefs::GetInt("MinigamesPlayed"), 1);
    EXPECT_EQ(QFPlayerPrefs::GetInt("Minigame/Entered/FeedBunno"), 1);
    EXPECT_FALSE(engine::GameObject::Find("ComingSoon")) << "the feeding game is built";
    EXPECT_TRUE(Minigame::Instance()->challengeMinigameTimer) << "its challenge is open";
    // These three seconds are the play time expected below; the tolerance of 0.3 takes in the few
    // frames around them.
    h.game.StepSeconds(3.0);

    h.input.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.StepUntilActive("Kitchen"));
    h.game.StepSeconds(2.5);
    EXPECT_FALSE(Minigame::Available());
    EXPECT_TRUE(RoomManager::Instance()->ActiveRoom()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Showing<RoomHUDPanel>());
    EXPECT_FALSE(Showing<MinigamePanel>());
    EXPECT_NEAR(cam->position().z, home.z, 1e-3);
    EXPECT_NEAR(QFPlayerPrefs::GetFloat("Minigame/Time/FeedBunno"), 3.0f, 0.3f);
    // Looked up again, since another copy of the room may be at the middle after the visit.
    badge = h.Middle("Trigger_FeedBunno");
    EXPECT_FALSE(badge->transform()->Find("Ribbon")->gameObject()->activeSelf()) << "played now";

    // A second visit counts again and adds its time.
    ASSERT_TRUE(h.Enter("Trigger_FeedBunno", "FeedBunno"));
    h.game.StepSeconds(1.0);
    // This visit ends by the panel's button and the first by the key, so both ways out are shown
    // to store the time.
    PanelManager::Instance()->GetPanel<MinigamePanel>()->BackButtonPressed();
    ASSERT_TRUE(h.StepUntilActive("Kitchen"));
    EXPECT_EQ(QFPlayerPrefs::GetInt("MinigamesPlayed"), 2);
    EXPECT_EQ(QFPlayerPrefs::GetInt("Minigame/Entered/FeedBunno"), 2);
    // About 3 s from the first visit and 1 s from this one; the tolerance is wider because the
    // extra frames of two visits add up.
    EXPECT_NEAR(QFPlayerPrefs::GetFloat("Minigame/Time/FeedBunno"), 4.0f, 0.4f);
}

TEST(MinigameEntry, EveryRoomHasABadgeForEachOfItsMinigamesAndEachLeadsToItsScene) {
    // The number beside each room is how many different minigames it leads to, not how many
    // triggers it holds.
    const std::pair<const char*, int> rooms[] = {{"Kitchen", 5},     {"Bathroom", 5}, {"Craftroom", 5},
                                                 {"FairyGarden", 5}, {"MusicRoom", 5}, {"Playroom", 6},
                                                 {"Bedroom", 5}};
    for (auto [room, count] : rooms) {
        SCOPED_TRACE(room);
        House h(room, 1);
        std::vector<MinigameTrigger*> all = engine::FindObjectsOfType<MinigameTrigger>();
        // The search above finds the triggers of all copies, so the expected number is multiplied:
        // 5 minigames in 3 copies would make 15 badges.
        size_t copies = RoomManager::Instance()->ActiveRoom()->ActiveInstances().size();
        // Props may open a minigame too; the badges are one a minigame.
        size_t badges = std::count_if(all.begin(), all.end(),
                                      [](MinigameTrigger* t) { return t->gameObject()->name.rfind("Trigger_", 0) == 0; });
        EXPECT_EQ(badges, static_cast<size_t>(count) * copies) << "every copy of the room has them";
        // The set folds copies and props into one entry for each minigame. A prop that opened a
        // game without a badge would make it larger than the count.
        std::set<MinigameID> ids;
        for (MinigameTrigger* t : all) ids.insert(t->ID());
        EXPECT_EQ(static_cast<int>(ids.size()), count);
        for (MinigameTrigger* t : all) {
            // The scene must be spelled exactly like the ID, because the loop below builds both
            // the badge's name and the scene's from it.
            EXPECT_EQ(t->sceneName, engine::EnumName(t->ID()));
            // The index is looked up in the build list that the house read from build.json, so a
            // scene left out of that list fails here before a tap is tried.
            EXPECT_GE(engine::SceneManager::GetBuildIndexByName(t->sceneName), 0) << t->sceneName;
            auto* asset = ChallengeManager::Instance()->GetChallengeByID(t->ID());
            ASSERT_NE(asset, nullptr) << t->sceneName;
            EXPECT_EQ(engine::EnumName(asset->RoomName()), room);
        }
        // A child's finger on each badge reaches its scene, and the back key the room again.
        for (MinigameID id : ids) {
            // Going by ID enters each minigame once, however many triggers lead to it.
            std::string name = engine::EnumName(id);
            ASSERT_TRUE(h.Enter("Trigger_" + name, name)) << name;
            h.game.StepSeconds(0.6);  // a new scene ignores the back key this long
            EXPECT_EQ(Minigame::Instance()->ID(), id);
            EXPECT_EQ(Minigame::Instance()->RoomSceneName(), room);
            h.input.PressKey(engine::KeyCode::Escape);
            ASSERT_TRUE(h.StepUntilActive(room)) << name;
            // The room is active before its transition has ended, so this waits before the next
            // badge is tapped.
            h.game.StepSeconds(2.1);
        }
    }
}

TEST(MinigameEntry, ABadgeWhoseSceneIsMissingIsLoggedAndTheRoomPlaysOn) {
    House h("Kitchen", 1);
    engine::GameObject* badge = h.Middle("Trigger_FeedBunno");
    // Only the middle copy's badge is changed, which is the one tapped below.
    badge->GetComponent<MinigameTrigger>()->sceneName = "NoSuchMinigame";
    // Capturing starts before the tap, so an error logged at once is caught too.
    engine::LogCapture log;
    h.input.Tap(House::ScreenOf(badge->transform()->position()));
    // Longer than the 2 s zoom, so the failed entry has had time to run its course.
    h.game.StepSeconds(3.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchMinigame"));
    EXPECT_EQ(House::Active(), "Kitchen");
    EXPECT_FALSE(RoomManager::Instance()->IsTransitionRunning());
    EXPECT_TRUE(RoomManager::Instance()->ActiveRoom()->gameObject()->activeSelf());
}
