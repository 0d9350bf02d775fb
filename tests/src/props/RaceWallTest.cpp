// The play room's race wall, three copies: which copy leads, icons, lanes, mute and crashes kept equal.
#include <gtest/gtest.h>

#include <set>

#include "PropsTestUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Game.h"
#include "src/props/RaceWallMuter.h"
#include "src/props/RaceWallObstacle.h"
#include "src/props/ScoreboardTimer.h"
#include "src/props/VroomieRaceWallManager.h"
#include "src/shell/input/InputHandler.h"

using namespace nookery;
using propstest::Versions;
using propstest::Visit;
using House = shelltest::House;

namespace {

// Searched again on each call, because scrolling makes and destroys copies. A list kept across a
// scroll could hold walls that are gone.
std::vector<VroomieRaceWallManager*> Walls(Visit& house) { return Versions<VroomieRaceWallManager>(house, "RaceWall"); }

// One entry for each lane of the column, in renderer order. A free lane gives a null sprite, so
// comparing two of these lists compares the blocked lanes as well as the pictures.
std::vector<engine::Sprite*> Icons(VroomieRaceWallManager* wall, size_t column) {
    std::vector<engine::Sprite*> out;
    for (engine::SpriteRenderer* r : wall->obstacles[column]->SpriteRenderers()) out.push_back(r->sprite);
    return out;
}

// Every copy's columns show the leading wall's icons.
void ExpectIconsEqual(Visit& house) {
    VroomieRaceWallManager* primary = VroomieRaceWallManager::Copies().Primary();
    // A fatal failure in a helper leaves only the helper; the calling test runs on.
    ASSERT_NE(primary, nullptr);
    for (VroomieRaceWallManager* w : Walls(house))
        for (size_t c = 0; c < w->obstacles.size(); ++c)
            EXPECT_EQ(Icons(w, c), Icons(primary, c)) << "column " << c;
}

engine::Vector2 ButtonAt(Visit& house, const std::string& name) {
    return Visit::ScreenOf(house.Middle(name)->transform()->position());
}

}  // namespace

TEST(RaceWallPrimary, HandOverSkipsTheDyingAndTheNewestWhileAnOlderOneLives) {
    struct Case {
        const char* name;
        int made;
        std::vector<int> destroyed;  // in this order, by creation number
        // The walls are numbered from 0 in the order they are made. With three walls and {0, 1}
        // destroyed, the lead goes from 0 to 1 while 1 lives, and to 2 only when nothing older is
        // left.
        int primary;                 // creation number, -1: none
    };
    const Case cases[] = {
        {"the primary goes: the next oldest leads", 3, {0}, 1},
        {"the newest goes: the primary stays", 3, {2}, 0},
        {"all but the newest go: it leads", 3, {0, 1}, 2},
        {"the primary of two goes: the newest leads", 2, {0}, 1},
        {"the last one goes: none leads", 1, {0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so that no wall of the case before can still be leading. The
        // check on walls[0] below depends on it.
        engine::testing::Game game;
        engine::LogCapture log;  // bare walls have no content
        std::vector<VroomieRaceWallManager*> walls;
        for (int i = 0; i < c.made; ++i)
            walls.push_back(
                engine::GameObject::Create("Wall" + std::to_string(i))->AddComponent<VroomieRaceWallManager>());
        EXPECT_EQ(VroomieRaceWallManager::Copies().Primary(), walls[0]);
        // The walls go at once, so the lead can be read without stepping a frame. Their pointers
        // stay in the list but are not followed again: the expected leader is never one of the
        // destroyed.
        for (int d : c.destroyed) engine::DestroyImmediate(walls[d]->gameObject());
        VroomieRaceWallManager* expected = c.primary < 0 ? nullptr : walls[c.primary];
        EXPECT_EQ(VroomieRaceWallManager::Copies().Primary(), expected);
        if (expected) {
            EXPECT_TRUE(expected->IsPrimaryManager());
        }
    }
}

TEST(RaceWallObstacle, EveryColumnBlocksALaneAndLeavesOneFree) {
    engine::testing::Game game;
    // A fixed seed gives the same draws on every run.
    engine::Random::InitState(7);
    // With one lane the column must block it and nothing stays free, so the upper bound is checked
    // from two lanes on. Two lanes leave exactly 1 blocked, three lanes leave 1 or 2.
    for (int lanes : {1, 2, 3}) {
        SCOPED_TRACE(lanes);
        engine::GameObject* column = engine::GameObject::Create("Column");
        column->AddComponent<engine::Rigidbody>();
        auto* obstacle = column->AddComponent<RaceWallObstacle>();
        obstacle->obstacleSprites = {engine::Sprite::Find("Playroom_RaceWall_Barrier"),
                                     engine::Sprite::Find("Playroom_RaceWall_Banana")};
        // The lanes are child objects with one renderer each, and they are all in place before the
        // first draw of icons.
        for (int i = 0; i < lanes; ++i) {
            engine::GameObject* icon = engine::GameObject::Create("Lane");
            icon->transform()->SetParent(column->transform());
            icon->AddComponent<engine::SpriteRenderer>();
        }
        std::set<int> blockedCounts;
        // Many draws, because the set has to collect both possible counts for three lanes and
        // because one bad column among them must fail.
        for (int draw = 0; draw < 200; ++draw) {
            obstacle->SetObstacleIcons();
            int blocked = 0;
            for (int l = 0; l < lanes; ++l) blocked += obstacle->IsObstacleInLane(l);
            blockedCounts.insert(blocked);
            ASSERT_GE(blocked, 1);
            if (lanes >= 2) {
                ASSERT_LT(blocked, lanes);
            }
        }
        if (lanes == 3) {
            EXPECT_EQ(blockedCounts, (std::set<int>{1, 2})) << "both kinds of column come up";
        }
    }
}

TEST(RaceWall, NewCopiesShowTheLeadersIconsAndDriveInItsLaneAsTheRoomScrolls) {
    Visit house("Playroom");
    ASSERT_EQ(Walls(house).size(), 3u);
    for (VroomieRaceWallManager* w : Walls(house)) EXPECT_FALSE(w->IsBroken());
    ExpectIconsEqual(house);
    // Moves every wall from lane 1, where it starts, to lane 0. A copy made later that did not
    // take over the leader's lane would then stand out in the lane check below.
    house.input.Tap(ButtonAt(house, "LaneUp"));
    house.game.StepFrames(20);
    std::set<int> seen;
    // A positive value drags the finger to the right, here from x = 240 to x = 1040. Three drags
    // one way and four back end one drag beyond the starting place on the other side.
    for (float pixels : {800.f, 800.f, 800.f, -800.f, -800.f, -800.f, -800.f}) {
        propstest::ScrollFloor(house, pixels, 1);  // the end of the frame a copy may have been made in
        SCOPED_TRACE(pixels);
        ExpectIconsEqual(house);
        // The icons are compared right after the drag, when a copy may be brand new, and again
        // once the room has settled and the columns have driven on.
        house.game.StepFrames(40);
        ExpectIconsEqual(house);
        for (VroomieRaceWallManager* w : Walls(house)) EXPECT_EQ(w->lane, 0);
        // Gathers every copy index met on the way. The visit begins with three copies, so six
        // different indices mean that at least three more were made.
        for (int i : house.Indices()) seen.insert(i);
    }
    EXPECT_GE(seen.size(), 6u) << "copies were made and destroyed on both sides";
}

TEST(RaceWall, LanePressesMoveEveryCopyAndAreIgnoredWhileDriving) {
    Visit house("Playroom");
    auto walls = Walls(house);
    // Reads the car's height inside its own parent, so the figure does not depend on where the
    // copy stands in the room.
    auto carY = [&] {
        std::vector<float> out;
        for (VroomieRaceWallManager* w : Walls(house)) out.push_back(w->animationController->transform()->localPosition().y);
        return out;
    };
    std::vector<float> start = carY();
    auto lanes = [&] {
        std::vector<int> out;
        for (VroomieRaceWallManager* w : Walls(house)) out.push_back(w->lane);
        return out;
    };
    auto shown = [&](const std::string& name) {
        std::vector<bool> out;
        for (engine::GameObject* g : house.InCopies(name)) out.push_back(g->activeSelf());
        return out;
    };
    const std::vector<bool> all{true, true, true}, none{false, false, false};

    house.input.Tap(ButtonAt(house, "LaneUp"));
    // One frame only: the drive to the upper lane has begun but is not over when the second press
    // comes. Had that press counted, the lanes would not be 0 below.
    house.game.Step();
    house.input.Tap(ButtonAt(house, "LaneDown"));  // while she drives: ignored
    house.game.StepFrames(20);
    EXPECT_EQ(lanes(), std::vector<int>({0, 0, 0}));
    // One lane is 0.733 high, and each car is compared with its own starting height.
    for (size_t i = 0; i < walls.size(); ++i) EXPECT_NEAR(carY()[i], start[i] + 0.733f, 1e-4f);
    EXPECT_EQ(shown("LaneUp"), none) << "hidden in the top lane";
    EXPECT_EQ(shown("LaneDown"), all);

    house.input.Tap(ButtonAt(house, "LaneDown"));
    // The wait between the presses matters, since a press during the drive is ignored. Both count
    // here and take the lane from 0 to 1 and then to 2.
    house.game.StepFrames(20);
    house.input.Tap(ButtonAt(house, "LaneDown"));
    house.game.StepFrames(20);
    EXPECT_EQ(lanes(), std::vector<int>({2, 2, 2}));
    EXPECT_EQ(shown("LaneUp"), all);
    EXPECT_EQ(shown("LaneDown"), none) << "hidden in the bottom lane";
    for (VroomieRaceWallManager* w : Walls(house)) {
        auto* box = w->obstacleCollider.get();
        // The car ends one lane below the one it started in, so the expected offset is 1.45 -
        // 0.733 = 0.717.
        EXPECT_NEAR(box->offset().y, 1.45f - 0.733f, 1e-4f) << "the hit box follows the car";
    }
}

// A long press on the wall behind changes the wallpaper; on the toy's buttons it must not.
TEST(RaceWall, HoldingAButtonNeverSwapsTheWallpaper) {
    Visit house("Playroom");
    auto* input = InputHandler::Instance();
    house.input.Tap(ButtonAt(house, "LaneUp"));  // to the top lane, so the down button stays shown below
    house.game.StepSeconds(1.1);
    auto wallpaper = [&] {
        std::vector<bool> out;
        for (engine::GameObject* g : house.InCopies("Wallpaper_1")) out.push_back(g->activeSelf());
        return out;
    };
    for (const char* button : {"LaneDown", "RaceMute"}) {
        SCOPED_TRACE(button);
        // Read again for each button, so a swap under the first one cannot spoil the comparison
        // for the second.
        std::vector<bool> before = wallpaper();
        house.input.Press(ButtonAt(house, button));
        house.game.Step();
        // The flag must be up one frame after the press, well before the long hold is over.
        EXPECT_TRUE(input->PreventLongTapEvent());
        house.game.StepSeconds(3.5);
        house.input.Release();
        house.game.StepFrames(3);
        // Compared only after the release, so a swap during the hold and one on letting go would
        // both show.
        EXPECT_EQ(wallpaper(), before);
        // Takes the pointer down to the floor, away from the toy's buttons. The flag is tied to
        // the finger being on the button and is checked again only after this move.
        house.input.MoveTo({640, 40});
        house.game.StepSeconds(1.1);
        EXPECT_FALSE(input->PreventLongTapEvent()) << "cleared once the finger leaves";
    }
}

TEST(RaceWall, MuteInOneCopyMutesEveryCopyAndUnmuteRestartsTheHum) {
    Visit house("Playroom");
    // Gives the hum time to start. Three walls are in the room, yet only one voice may be heard.
    house.game.StepSeconds(0.5);
    EXPECT_EQ(tapchains::PlayingVoices("DriveHum", true), 1) << "one hum, from the leading copy";
    house.input.Tap(ButtonAt(house, "RaceMute"));
    house.game.StepFrames(3);
    for (engine::GameObject* off : house.InCopies("MuteOff")) EXPECT_TRUE(off->activeSelf());
    for (VroomieRaceWallManager* w : Walls(house)) EXPECT_TRUE(w->muted);
    EXPECT_EQ(tapchains::PlayingVoices("DriveHum"), 0);
    house.game.StepSeconds(4);
    EXPECT_EQ(tapchains::PlayingVoices("CrashThud"), 0) << "crashes are silent too";

    // Clears the record of earlier starts, so the single hum counted below is the one that
    // unmuting brought.
    House::Audio().ClearCalls();
    house.input.Tap(ButtonAt(house, "RaceMute"));
    house.game.StepFrames(3);
    for (engine::GameObject* off : house.InCopies("MuteOff")) EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(House::Started("DriveHum"), 1) << "the next frame, from the leading copy";
}

TEST(RaceWall, AColumnInHerLaneCrashesOnceAndAFreeOnePassesWithoutAHit) {
    Visit house("Playroom");
    auto walls = Walls(house);
    VroomieRaceWallManager* primary = VroomieRaceWallManager::Copies().Primary();
    ASSERT_NE(primary, nullptr);
    engine::Sprite* banana = engine::Sprite::Find("Playroom_RaceWall_Banana");
    // The column nearest the car, set by hand in every copy: blocked in her lane (1), then free.
    auto nearest = [&](VroomieRaceWallManager* w) {
        // Picks the column with the highest progress below 1, the next to reach the car. Column 0
        // is only a starting value and gives way to any column below 1 if it has passed itself.
        // With 1.2, 0.3 and 0.8 the choice goes 0, 1, 2. If all have passed, 0 is returned.
        size_t best = 0;
        for (size_t c = 0; c < w->obstacles.size(); ++c) {
            float p = w->Progress(w->obstacles[c].get());
            if (p < 1 && (w->Progress(w->obstacles[best].get()) >= 1 || p > w->Progress(w->obstacles[best].get())))
                best = c;
        }
        return best;
    };
    size_t column = nearest(primary);
    // The icons are set in every copy by hand, since each wall has its own renderers and its own
    // hit to detect.
    for (VroomieRaceWallManager* w : walls) {
        auto icons = w->obstacles[column]->SpriteRenderers();
        icons[0]->sprite = nullptr;
        icons[1]->sprite = banana;
        icons[2]->sprite = nullptr;
    }
    House::Audio().ClearCalls();
    float p0 = primary->Progress(primary->obstacles[column].get());
    // Catches the case where every column has already passed; the waiting time below would then be
    // worked out from a column behind the car.
    ASSERT_LT(p0, 1.f);
    // The way left is the missing share of the offset distance, covered at 1.25 units per second,
    // and 0.3 s is added to be past the hit. With p0 = 0.6 and a distance of 5 that is 0.4 * 5 /
    // 1.25 = 1.6 s, so 1.9 s in all.
    house.game.StepSeconds((1 - p0) * primary->obstacleOffsetDistance / 1.25f + 0.3f);
    EXPECT_EQ(House::Started("CrashThud"), 1) << "from the leading copy only";
    for (VroomieRaceWallManager* w : walls) {
        EXPECT_FALSE(w->obstacles[column]->SpriteRenderers()[1]->gameObject()->activeSelf()) << "the hit icon goes";
        EXPECT_GE(w->Progress(w->obstacles[column].get()), 1.f);
        EXPECT_FALSE(w->obstacles[column]->GetComponent<engine::BoxCollider>()->enabled()) << "no hit from p = 1";
    }
    // The starts have been recorded since before the crash, so a hum counted here was started
    // again and is not the one that was already running.
    house.game.StepSeconds(0.6);
    EXPECT_GE(House::Started("DriveHum"), 1) << "the hum comes back after the crash";

    // The next column, free in her lane.
    size_t next = nearest(primary);
    // The first column is at 1 or beyond by now, so the search has to come up with another one.
    ASSERT_NE(next, column);
    for (VroomieRaceWallManager* w : walls) {
        auto icons = w->obstacles[next]->SpriteRenderers();
        icons[0]->sprite = banana;
        icons[1]->sprite = nullptr;
        icons[2]->sprite = banana;
    }
    House::Audio().ClearCalls();
    float p1 = primary->Progress(primary->obstacles[next].get());
    house.game.StepSeconds((1 - p1) * primary->obstacleOffsetDistance / 1.25f + 0.3f);
    EXPECT_EQ(House::Started("CrashThud"), 0);
    // An icon that was hit is switched off, as in the first half. The one in lane 0 still being on
    // shows that a column beside her is left alone.
    for (VroomieRaceWallManager* w : walls) EXPECT_TRUE(w->obstacles[next]->SpriteRenderers()[0]->gameObject()->activeSelf());
}

TEST(RaceWall, LosingTheLeadingCopyHandsTheLeadAndTheHumToAnOlderCopy) {
    Visit house("Playroom");
    house.game.StepSeconds(0.5);
    // Scrolled away: the next leader is never the newest copy while an older one lives.
    engine::Ref<VroomieRaceWallManager> first(VroomieRaceWallManager::Copies().Primary());
    for (int i = 0; i < 4 && first; ++i) propstest::ScrollFloor(house, 800);
    ASSERT_FALSE(first) << "the leading copy scrolled away";
    VroomieRaceWallManager* now = VroomieRaceWallManager::Copies().Primary();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, VroomieRaceWallManager::Copies().LastSpawned());
    ExpectIconsEqual(house);

    // The leader's wall goes at once: the next one restarts the hum in that frame, and no other copy does.
    House::Audio().ClearCalls();
    // The wall goes without any scrolling, and a single frame follows. Exactly one start means
    // that one copy took over the hum and the other did not join in.
    engine::Destroy(now->gameObject());
    house.game.Step();
    EXPECT_EQ(House::Started("DriveHum"), 1);
    EXPECT_EQ(tapchains::PlayingVoices("DriveHum", true), 1);
    ASSERT_NE(VroomieRaceWallManager::Copies().Primary(), nullptr);
}

TEST(RaceWall, ColumnsWithTooFewLanesAreLoggedAndTheWallStaysStill) {
    engine::testing::Game game;
    // The column has a single lane object under it where the wall needs three. It stands at x = 0
    // inside its root, so any driving would show as a changed position in the last check.
    game.LoadSceneFromText("Bare", R"({"objects": [
      {"id": 1, "name": "RaceWall", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "VroomieRaceWallManager", "obstacleRoot": 2, "obstacles": ["#3"], "animationController": "#5/VroomieSpineRigAnimationController",
         "audioBankName": "RaceWall", "drivingSoundClipName": "Drive", "obstacleHitSoundClipName": "Crash"}]},
      {"id": 2, "name": "Root", "parent": 1, "position": [2, 0, 0]},
      {"id": 3, "name": "Column", "parent": 2, "components": [{"type": "Rigidbody", "bodyType": "Kinematic"},
        {"type": "RaceWallObstacle", "obstacleSprites": ["Playroom_RaceWall_Banana"]}]},
      {"id": 4, "name": "OnlyLane", "parent": 3, "components": [{"type": "SpriteRenderer"}]},
      {"id": 6, "name": "Mount", "parent": 1, "position": [-2, 0, 0]},
      {"id": 5, "name": "Car", "parent": 6, "components": [{"type": "VroomieSpineRigAnimationController"}]}]})");
    engine::LogCapture log;
    game.StepFrames(30);
    EXPECT_TRUE(log.Contains("obstacles[0] (Column) has 1 icon renderers for 3 lanes"));
    auto* wall = engine::GameObject::Find("RaceWall")->GetComponent<VroomieRaceWallManager>();
    EXPECT_TRUE(wall->IsBroken());
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Column")->transform()->localPosition().x, 0.f);
}

TEST(ScoreboardTimer, ShowsMinutesAndSecondsInTwoDigits) {
    // Parts of a second are cut off, not rounded: 9.99 gives 9. 3599 is 59 * 60 + 59, while 6000
    // is 100 minutes, too many for two digits, and falls back to zeros just as a negative time
    // does.
    const std::pair<float, const char*> cases[] = {{0, "00:00"}, {9.99f, "00:09"}, {61, "01:01"}, {3599, "59:59"},
                                                   {6000, "00:00"}, {-1, "00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(ScoreboardTimer::Format(seconds), text) << seconds;
}
