/*
 * Sends events through the two analytics managers and compares what lands in their static queues
 * with the expected names and contents. Boot loads a small scene holding both managers and a
 * tutorial that can be started but does not end, then empties the queues so that only the test's
 * own events count. One table of cases feeds two tests, first with no tutorial running and then
 * with one, where the expected flag is switched in the text. The queues are static and so not tied
 * to one game, which is why tests clear them before they read them. The remaining tests cover item
 * name trimming, the queue limit and the optional parameters of time events.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/Game.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/services/SwrveManager.h"
#include "src/services/backend/QFNetAnalytics.h"
#include "src/tutorials/FTUController.h"

using namespace Quillforge;
using nookery::SwrveManager;

namespace nookery {
class WaitingFTU : public IndividualFTU {
    ENGINE_OBJECT_INLINE(WaitingFTU, IndividualFTU)
public:
    // The condition is constantly false, so the routine stays suspended and the tutorial counts as
    // running for the rest of the test.
    engine::Routine FTURoutine() override { co_await engine::Until([] { return false; }); }
};
// Registration lets the scene text in Boot create this component by its type name.
ENGINE_REGISTER_INLINE(WaitingFTU)
}  // namespace nookery

namespace {

QFAnalyticsManager* Boot(engine::testing::Game& game) {
    // The controller's list refers to the component on object 3 as "#3/WaitingFTU", so the id and
    // type name there must stay in step with the third object.
    game.LoadSceneFromText("Main", R"({"objects": [
      {"id": 1, "name": "Analytics", "components": [ {"type": "QFAnalyticsManager"}, {"type": "SwrveManager"} ]},
      {"id": 2, "name": "Tutorials", "components": [ {"type": "FTUController", "FTUs": ["#3/WaitingFTU"]} ]},
      {"id": 3, "name": "BeginnerFTU", "components": [ {"type": "WaitingFTU", "FTUType": "Beginner"} ]} ]})");
    // Clearing comes after loading, so anything reported during scene start is dropped too.
    QFNetAnalytics::ClearQueuedEvents();
    SwrveManager::ClearSentEvents();
    return QFAnalyticsManager::Instance();
}

// One event: the call that sends it, and the name and exact JSON text it must produce. The text is
// compared as a string, so key order and number format matter: 40.0 has to keep its decimal.
struct Case {
    const char* what;
    std::function<void(QFAnalyticsManager&)> send;
    const char* name;
    const char* data;  // with the tutorial flag false where the record has one
};

// Some records carry the tutorial flag and others have no such key, and both tests rely on that
// difference. The character item case also passes through name trimming: "Ice Cream (3)" is
// recorded as "IceCream3".
const Case kCases[] = {
    {"room enter", [](auto& a) { a.SendRoomEnterEvent("Kitchen", "Overworld"); }, "room_enter",
     R"({"room":"Kitchen","previous_room":"Overworld","tutorial":false})"},
    {"room exit", [](auto& a) { a.SendRoomExitEvent("Kitchen", 12.5); }, "room_exit",
     R"({"room":"Kitchen","time_in_room":12.5,"tutorial":false})"},
    {"minigame start", [](auto& a) { a.SendMinigameStartEvent("FeedBunno", 3.25, true, "Kitchen"); }, "mg_start",
     R"({"mg_id":"FeedBunno","time_pre_mg":3.25,"challenge":true,"room":"Kitchen","tutorial":false})"},
    {"minigame end", [](auto& a) { a.SendMinigameEndEvent("Potions", 40.0, "Bathroom"); }, "mg_end",
     R"({"mg_id":"Potions","time_in_minigame":40.0,"room":"Bathroom","tutorial":false})"},
    {"challenge won", [](auto& a) { a.SendChallengeEvent(true, 3, 61.5, "Origami", "Craftroom"); }, "challenge_complete",
     R"({"mg_rounds":3,"time_spent":61.5,"name":"Origami","room":"Craftroom","tutorial":false})"},
    {"challenge lost", [](auto& a) { a.SendChallengeEvent(false, 1, 2.0, "Origami", "Craftroom"); }, "challenge_failed",
     R"({"mg_rounds":1,"time_spent":2.0,"name":"Origami","room":"Craftroom","tutorial":false})"},
    {"character", [](auto& a) { a.SendCharacterEvent("Bunno", "Kitchen"); }, "character",
     R"({"name":"Bunno","room":"Kitchen","tutorial":false})"},
    {"character item", [](auto& a) { a.SendCharacterItemEvent("Tolla", "Kitchen", "Ice Cream (3)"); },
     "character_item", R"({"name":"Tolla","room":"Kitchen","item":"IceCream3","tutorial":false})"},
    {"traversal spawn", [](auto& a) { a.SendTraversalCharacterSpawnedEvent("Moffin", "Bedroom"); },
     "traversal_character_spawned", R"({"characterName":"Moffin","roomName":"Bedroom"})"},
    {"traversal removal", [](auto& a) { a.SendTraversalCharacterRemovedEvent("Moffin", "Bedroom"); },
     "traversal_character_removed", R"({"characterName":"Moffin","roomName":"Bedroom"})"},
    {"traversal panel", [](auto& a) { a.SendTraversalPanelOpenedEvent("Playroom"); }, "traversal_panel_opened",
     R"({"roomName":"Playroom"})"},
    {"easter basket", [](auto& a) { a.SendEasterBasketEvent("Blue", "FairyGarden"); }, "easter_basket",
     R"({"egg_color":"Blue","room":"FairyGarden"})"},
    {"easter basket done", [](auto& a) { a.SendEasterBasketCompleteEvent("FairyGarden"); }, "easter_basket_complete",
     R"({"room":"FairyGarden"})"},
    {"easter poster", [](auto& a) { a.SendEasterPosterEvent("Bunny", "Playroom"); }, "easeter_poster",
     R"({"item":"Bunny","room":"Playroom"})"},
    {"subtask", [](auto& a) { a.SendSubtaskCompletedEvent("Football", "Playroom"); }, "subtask_complete",
     R"({"subtaskName":"Football","room":"Playroom"})"},
    {"task", [](auto& a) { a.SendTaskCompletedEvent("TaskPack05", "Playroom"); }, "task_complete",
     R"({"taskName":"TaskPack05","room":"Playroom"})"},
    {"reward", [](auto& a) { a.SendRewardUnlockedEvent("TaskPack05", "task_complete"); }, "reward_unlocked",
     R"({"rewardName":"TaskPack05","unlockMethod":"task_complete"})"},
};

}  // namespace

TEST(QFAnalyticsManager, EveryEventBuildsItsRecordUnderItsName) {
    engine::testing::Game game;
    auto* analytics = Boot(game);
    for (const auto& c : kCases) {
        QFNetAnalytics::ClearQueuedEvents();
        c.send(*analytics);
        // This stops the test if nothing was queued, since the next two lines index the first
        // event.
        ASSERT_EQ(QFNetAnalytics::QueuedEvents().size(), 1u) << c.what;
        EXPECT_EQ(QFNetAnalytics::QueuedEvents()[0].Name, c.name) << c.what;
        EXPECT_EQ(QFNetAnalytics::QueuedEvents()[0].Data, c.data) << c.what;
    }
}

TEST(QFAnalyticsManager, TheTutorialFlagIsSetWhileAGuidedTutorialRuns) {
    engine::testing::Game game;
    auto* analytics = Boot(game);
    EXPECT_FALSE(QFAnalyticsManager::IsTutorial());
    // The type given here selects the tutorial that the scene marks as "Beginner".
    nookery::FTUController::Instance()->StartFTU(nookery::FTUType::Beginner);
    EXPECT_TRUE(QFAnalyticsManager::IsTutorial());
    for (const auto& c : kCases) {
        QFNetAnalytics::ClearQueuedEvents();
        c.send(*analytics);
        std::string expected = c.data;
        // Records without the key are compared unchanged, which proves that a running tutorial
        // does not add the flag to them.
        bool flagged = expected.find("\"tutorial\":false") != std::string::npos;
        // 16 is the length of the text being replaced: ten characters for the quoted key, one for
        // the colon and five for false.
        if (flagged) expected.replace(expected.find("\"tutorial\":false"), 16, "\"tutorial\":true");
        EXPECT_EQ(QFNetAnalytics::QueuedEvents()[0].Data, expected) << c.what;
    }
}

TEST(QFAnalyticsManager, ItemNamesLoseEveryRunOfOtherCharacters) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"Teddy Bear (1)", "TeddyBear1"}, {"  -- !! ()", ""}, {"Crème brûlée", "Crmebrle"}, {"Ball", "Ball"}};
    // Accented letters are dropped, not turned into plain ones, so "Crème brûlée" becomes
    // "Crmebrle". A name with no letters or digits ends up empty.
    for (auto c : cases) EXPECT_EQ(QFAnalyticsManager::TrimNonAlphanumeric(c.in), c.out) << c.in;
}

TEST(QFNetAnalytics, APlainEventCarriesOnlyItsNameAndTheQueueKeepsTheNewest) {
    engine::testing::Game game;
    QFNetAnalytics::ClearQueuedEvents();
    QFNetAnalytics::ReportEventLegacy("open_settings");
    ASSERT_EQ(QFNetAnalytics::QueuedEvents().size(), 1u);
    EXPECT_EQ(QFNetAnalytics::QueuedEvents()[0].Name, "open_settings");
    EXPECT_EQ(QFNetAnalytics::QueuedEvents()[0].Data, "{}");
    // With open_settings already queued, this brings the total to six over the limit. The six
    // oldest go, open_settings and e0 to e4, which leaves e5 at the front.
    for (size_t i = 0; i < QFNetAnalytics::kQueueLimit + 5; ++i)
        QFNetAnalytics::ReportEventLegacy("e" + std::to_string(i));
    EXPECT_EQ(QFNetAnalytics::QueuedEvents().size(), QFNetAnalytics::kQueueLimit);
    EXPECT_EQ(QFNetAnalytics::QueuedEvents().front().Name, "e5");
    EXPECT_EQ(QFNetAnalytics::QueuedEvents().back().Name, "e" + std::to_string(QFNetAnalytics::kQueueLimit + 4));
    // The queue outlives this game object, so it is emptied for whatever test runs next.
    QFNetAnalytics::ClearQueuedEvents();
}

TEST(SwrveManager, TimeEventsCarryTheOptionalRoomsAndAPositiveTotal) {
    engine::testing::Game game;
    Boot(game);
    auto* swrve = SwrveManager::Instance();
    using P = SwrveManager::Parameters;
    // An empty room name leaves its parameter out, and so does a total of zero or less. The total
    // is written without padding, 30 as "30", and the formatted time is passed through as given,
    // whatever the total says.
    struct {
        const char* current;
        const char* next;
        float time;
        P expected;
    } cases[] = {
        {"FeedBunno", "", 125.5f, P{{"Time", "00:02:05"}, {"CurrentRoom", "FeedBunno"}, {"Total", "125.5"}}},
        {"FeedBunno", "", 0.0f, P{{"Time", "00:02:05"}, {"CurrentRoom", "FeedBunno"}}},
        {"", "Kitchen", 30.0f, P{{"Time", "00:02:05"}, {"NextRoom", "Kitchen"}, {"Total", "30"}}},
        {"Kitchen", "Bathroom", -1.0f, P{{"Time", "00:02:05"}, {"CurrentRoom", "Kitchen"}, {"NextRoom", "Bathroom"}}},
    };
    for (auto& c : cases) {
        // Each case starts with an empty list, so entry 0 is its own event.
        SwrveManager::ClearSentEvents();
        swrve->SendTimeEvent("TimeInMinigame", "Time", "00:02:05", c.current, c.next, c.time);
        ASSERT_EQ(SwrveManager::SentEvents().size(), 1u);
        EXPECT_EQ(SwrveManager::SentEvents()[0].name, "TimeInMinigame");
        EXPECT_EQ(SwrveManager::SentEvents()[0].parameters, c.expected) << c.current << " " << c.next << " " << c.time;
    }
}
