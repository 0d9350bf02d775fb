/*
 * Checks when a season counts as on, from the dates in its asset, through the manager that picks
 * an asset by type, to the scene items that show or hide a child after a room load. Local time is
 * pinned, so each answer depends on a date the test chooses. The pinned clock and the replaced
 * platform info are global state that two scoped helpers put back in their destructors, so a
 * helper must outlive the checks that rely on it. Test assets are made from JSON text under a
 * path, before the scene that names that path is loaded.
 */
#include <gtest/gtest.h>

#include "TapChainsTestUtil.h"
#include "engine/app/Platform.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "src/shell/seasonal/SeasonalEvent.h"
#include "src/shell/seasonal/SeasonalEventItem.h"
#include "src/shell/seasonal/SeasonalEventManager.h"

using namespace tapchains;
using nookery::SeasonalEvent;
using nookery::SeasonalEventManager;
using Season = nookery::SeasonalEventManager::SeasonEventType;

namespace {

// Pins the wall clock (local time) for the test's life.
struct PinnedClock {
    explicit PinnedClock(engine::CivilTime local) { Set(local); }
    // Lifting the pin in the destructor also covers a test that leaves early through a failed
    // ASSERT, so the next test gets the running clock back.
    ~PinnedClock() { engine::Clock::SetFixed(std::nullopt); }
    // Can be called again while pinned and replaces the earlier moment, so one object serves a
    // whole table of cases.
    void Set(engine::CivilTime local) { engine::Clock::SetFixed(engine::Clock::FromLocal(local)); }
};

// Replaces the platform info for a scope. Every field but the build flag takes the default of
// PlatformInfo, not the value it had before.
struct DevelopmentBuild {
    explicit DevelopmentBuild(bool on) {
        engine::PlatformInfo info;
        info.isDevelopmentBuild = on;
        engine::Platform::Set(info);
    }
    ~DevelopmentBuild() { engine::Platform::Reset(); }
};

// Makes a season asset that can later be found under its path. The numbers go day before month,
// start before end: 29, 2, 1, 3 means 29 February to 1 March. Returns null if the loaded asset is
// not a SeasonalEvent.
SeasonalEvent* SeasonAsset(const std::string& path, const char* type, int sd, int sm, int ed, int em) {
    auto* a = engine::Resources::LoadAssetFromText(
        path, std::string(R"({"type": "SeasonalEvent", "eventType": ")") + type + R"(", "startDay": )" +
                  std::to_string(sd) + R"(, "startMonth": )" + std::to_string(sm) + R"(, "endDay": )" +
                  std::to_string(ed) + R"(, "endMonth": )" + std::to_string(em) + "}");
    return dynamic_cast<SeasonalEvent*>(a);
}

}  // namespace

// The shipped seasons and a few made here, against the pinned date.
TEST(SeasonalEvent, IsOnFromItsStartDayToTheEndOfItsEndDay) {
    engine::testing::Game game;
    auto* christmas = engine::Resources::Load<SeasonalEvent>("Seasons/Christmas");
    auto* easter = engine::Resources::Load<SeasonalEvent>("Seasons/Easter");
    // Start and end are both taken in the current year, so a range from 20 December to 5 January
    // is never on. On 25 December 2026 its end, 5 January 2026, is past; on 2 January 2027 its
    // start, 20 December 2027, is still to come.
    auto* overNewYear = SeasonAsset("Seasons/Test/OverNewYear", "Christmas", 20, 12, 5, 1);
    // Starts on a day that exists only in leap years, so its cases use 2028.
    auto* leapDay = SeasonAsset("Seasons/Test/LeapDay", "Easter", 29, 2, 1, 3);
    ASSERT_TRUE(christmas && easter && overNewYear && leapDay);
    EXPECT_EQ(christmas->EventType(), Season::Christmas);
    EXPECT_EQ(easter->EventType(), Season::Easter);

    struct Case {
        SeasonalEvent* season;
        engine::CivilTime at;
        bool on;
    } cases[] = {
        {christmas, {2026, 12, 1, 0, 0, 0}, true},     {christmas, {2026, 12, 31, 23, 59, 59}, true},
        {christmas, {2026, 11, 30, 23, 59, 59}, false}, {christmas, {2027, 1, 1, 0, 0, 0}, false},
        {christmas, {2026, 7, 14, 12, 0, 0}, false},    {easter, {2026, 3, 22, 0, 0, 0}, true},
        {easter, {2026, 4, 5, 10, 0, 0}, true},         {easter, {2026, 4, 25, 23, 59, 59}, true},
        {easter, {2026, 4, 26, 0, 0, 0}, false},        {easter, {2026, 3, 21, 23, 59, 59}, false},
        {overNewYear, {2026, 12, 25, 12, 0, 0}, false}, {overNewYear, {2027, 1, 2, 12, 0, 0}, false},
        {leapDay, {2028, 2, 29, 9, 0, 0}, true},        {leapDay, {2028, 3, 1, 9, 0, 0}, true},
    };
    PinnedClock clock({2026, 1, 1});
    for (const Case& c : cases) {
        clock.Set(c.at);
        EXPECT_EQ(c.season->IsEventActive(), c.on)
            << c.season->assetPath << " at " << c.at.year << "-" << c.at.month << "-" << c.at.day << " " << c.at.hour
            << ":" << c.at.minute << ":" << c.at.second;
    }
}

// A day that does not exist this year is reported and keeps the season off; nothing else goes wrong.
TEST(SeasonalEvent, AnImpossibleDateIsLoggedAndTheSeasonIsOff) {
    engine::testing::Game game;
    // The date asked about, 5 May, would fall inside the range if 31 April rolled over to 1 May.
    // The season must stay off instead.
    auto* april31 = SeasonAsset("Seasons/Test/April31", "Easter", 31, 4, 10, 5);
    // The same asset is asked in 2025 and then in 2024, so a failure in one year must not keep it
    // off in another.
    auto* leapDay = SeasonAsset("Seasons/Test/LeapDayEnd", "Easter", 1, 2, 29, 2);
    auto* month13 = SeasonAsset("Seasons/Test/Month13", "Christmas", 1, 12, 1, 13);
    struct Case {
        SeasonalEvent* season;
        engine::CivilTime at;
        const char* logged;  // nullptr: no error
        bool on;
    } cases[] = {
        {april31, {2026, 5, 5, 12, 0, 0}, "31/4", false},
        {leapDay, {2025, 2, 10, 12, 0, 0}, "29/2 does not exist in 2025", false},
        {leapDay, {2024, 2, 10, 12, 0, 0}, nullptr, true},  // a leap year
        {month13, {2026, 12, 5, 12, 0, 0}, "1/13", false},
    };
    PinnedClock clock({2026, 1, 1});
    for (const Case& c : cases) {
        clock.Set(c.at);
        // A new capture for each case, so the error counts start at zero and an earlier case
        // cannot satisfy or spoil this one.
        engine::LogCapture log;
        EXPECT_EQ(c.season->IsEventActive(), c.on) << c.season->assetPath;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.season->assetPath;
            EXPECT_TRUE(log.Contains(c.season->assetPath)) << "the line names the asset";
        } else {
            EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
        }
        c.season->IsEventActive();  // asked again the same year: no second line
        // The limit of one fits both kinds of case: a bad date has logged its single line by now,
        // and a good one has logged none.
        EXPECT_LE(log.CountLevel(engine::LogLevel::Error), 1);
    }
}

// The first asset of a type decides; the forced season counts only in a development build.
TEST(SeasonalEventManager, FirstAssetOfATypeDecidesAndForcingIsForDevelopmentBuilds) {
    engine::testing::Game game;
    // Covers all of July, when the shipped Christmas season is off, so on 10 July the two
    // Christmas assets disagree and the order of the list decides.
    SeasonAsset("Seasons/Test/XmasJuly", "Christmas", 1, 7, 31, 7);
    game.LoadSceneFromText("Main", R"({"objects": [{"name": "Seasons", "components": [{"type": "SeasonalEventManager",
        "allSupportedSeasonalEvents": ["Seasons/Christmas", "Seasons/Test/XmasJuly"]}]}]})");
    auto* m = SeasonalEventManager::Instance();
    ASSERT_NE(m, nullptr);
    PinnedClock clock({2026, 7, 10, 12, 0, 0});
    EXPECT_FALSE(m->IsEventTypeActive(Season::Christmas));  // the second asset would say yes
    EXPECT_FALSE(m->IsEventTypeActive(Season::Easter));     // no asset
    clock.Set({2026, 12, 10, 12, 0, 0});
    EXPECT_TRUE(m->IsEventTypeActive(Season::Christmas));

    // The forced type stays set through both scopes below, and only the build flag differs between
    // them. The date is still 10 December and the manager lists no Easter asset, so a yes can come
    // only from the forcing.
    m->Debug_ForceEventType(Season::Easter);
    {
        DevelopmentBuild release(false);
        EXPECT_FALSE(m->IsEventTypeActive(Season::Easter));
    }
    {
        DevelopmentBuild dev(true);
        EXPECT_TRUE(m->IsEventTypeActive(Season::Easter));
        // Asked directly, the asset also honours the forced type, although its own dates would say
        // no in December.
        EXPECT_TRUE(engine::Resources::Load<SeasonalEvent>("Seasons/Easter")->IsEventActive());
    }
}

// After a room load, items of the current room show their child exactly while their season is on;
// items of other rooms are left as the scene has them.
TEST(SeasonalEventItem, FollowsItsSeasonInItsOwnRoom) {
    // Pinned before the game is made, so the date holds when the scenes load, and released after
    // the game is gone, since locals are destroyed in reverse order.
    PinnedClock clock({2026, 12, 24, 18, 0, 0});
    engine::testing::Game game(WithHooks());
    game.LoadSceneFromText("Main", R"({"objects": [{"name": "Managers", "components": [
        {"type": "RoomManager", "currentRoom": "Kitchen"},
        {"type": "SeasonalEventManager", "allSupportedSeasonalEvents": ["Seasons/Christmas", "Seasons/Easter"]}]}]})");
    game.StepFrames(2);
    // Gives the JSON of an item and its child, with a leading comma because it is added to a list
    // already begun. The child takes id + 1, so ids passed in must leave a gap: 10 also uses 11.
    auto item = [](int id, const char* season, const char* room, bool childActive) {
        std::string sid = std::to_string(id), cid = std::to_string(id + 1);
        return R"(, {"id": )" + sid + R"(, "name": "Item)" + sid + R"(", "components": [{"type": "SeasonalEventItem",
            "season": ")" + season + R"(", "room": ")" + room + R"(", "childToTurnOn": )" + cid + R"(}]},
            {"id": )" + cid + R"(, "name": "Child)" + sid + R"(", "parent": )" + sid + R"(, "active": )" +
               (childActive ? "true" : "false") + "}";
    };
    // Items 10 and 30 start in the opposite state to the one expected, so a pass shows that they
    // were switched. Item 20 is also a Christmas item but belongs to the Bathroom, so it must stay
    // off.
    game.LoadSceneFromText("Kitchen", RoomScene(item(10, "Christmas", "Kitchen", false) +
                                                item(20, "Christmas", "Bathroom", false) +
                                                item(30, "Easter", "Kitchen", true)));
    game.Step();
    // Reaches the child through its parent's transform, which finds it even while it is inactive,
    // and reads the child's own flag.
    auto active = [](int id) {
        std::string sid = std::to_string(id);
        return engine::GameObject::Find("Item" + sid)->transform()->Find("Child" + sid)->gameObject()->activeSelf();
    };
    EXPECT_TRUE(active(10));
    EXPECT_FALSE(active(20));
    EXPECT_FALSE(active(30));

    // The date is read anew at the next load.
    clock.Set({2027, 4, 2, 9, 0, 0});
    // The starting states are again the reverse of what 2 April calls for: Christmas must go off
    // and Easter, on from 22 March to 25 April, must come on.
    game.LoadSceneFromText("Kitchen", RoomScene(item(10, "Christmas", "Kitchen", true) +
                                                item(30, "Easter", "Kitchen", false)));
    game.Step();
    EXPECT_FALSE(active(10));
    EXPECT_TRUE(active(30));
}
