// The shipped rooms played end to end: a table of rooms, each loaded from its scene file and played with
// a finger (scrolling, carrying, throwing, tapping, long-pressing the wall), on pinned dates for the seasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HouseTestUtil.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "src/characters/SpineRig.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/interaction/MoveableObject.h"
#include "src/shell/seasonal/SeasonalEventItem.h"
#include "src/shell/walls/WallSwappingEvent.h"

using namespace nookery;
using engine::Vector3;
using housetest::Visit;

namespace {

struct PropRow {
    const char* room;
    const char* prop;
    const char* spriteAfterTap;  // what every version shows after one tap
    bool spawns = false;         // the tap also drops something new into every copy
    const char* shows = nullptr;  // a part of the prop that comes on with the tap
};

const char* const kRooms[] = {"Kitchen", "Bathroom", "Craftroom", "Bedroom"};

const PropRow kProps[] = {
    {"Kitchen", "Fridge", "Kitchen_Fridge_Open", true},
    {"Kitchen", "Cupboard", "Kitchen_Cupboard_Open", true},
    {"Kitchen", "Toaster", "Kitchen_Toaster_On"},
    {"Kitchen", "Kettle", "Kitchen_Kettle_On"},
    {"Kitchen", "Oven", "Kitchen_Oven_On"},
    {"Kitchen", "Sink", "Kitchen_Sink_On"},
    {"Kitchen", "Lamp", "Kitchen_Lamp_On"},
    {"Kitchen", "Bin", "Kitchen_Bin_Open"},
    {"Bathroom", "Bathtub", "Bathroom_Bathtub_Full"},
    {"Bathroom", "Toilet", "Bathroom_Toilet_Open"},
    {"Bathroom", "Sink", "Bathroom_Sink_On"},
    {"Bathroom", "Mirror", "Bathroom_Mirror_Foggy"},
    {"Bathroom", "ClamShell", "Bathroom_ClamShell_Open", true},
    {"Bathroom", "Lamp", "Bathroom_Lamp_On"},
    {"Bathroom", "Bin", "Bathroom_Bin_Open"},
    {"Craftroom", "PaintPots", "Craftroom_PaintPots_Open"},
    {"Craftroom", "Lamp", "Craftroom_Lamp_On"},
    {"Craftroom", "Easel", "Craftroom_Easel_Sketch"},
    {"Craftroom", "GlitterJar", "Craftroom_GlitterJar_Shaken"},
    {"Craftroom", "Toolbox", "Craftroom_Toolbox_Open"},
    {"Craftroom", "Bin", "Craftroom_Bin_Open"},
    {"Bedroom", "Wardrobe", "Bedroom_Wardrobe_Open", true},
    {"Bedroom", "Clock", "Bedroom_Clock_Night"},
    {"Bedroom", "Lamp", "Bedroom_Lamp_On"},
    {"Bedroom", "Projector", "Bedroom_Projector_On", false, "Beam"},
    {"Bedroom", "Curtains", "Bedroom_Curtains_Closed"},
    {"Bedroom", "Bin", "Bedroom_Bin_Open"},
};

// What a character in each room can be given: a hat to wear, a thing to hold, food to eat.
struct PlayRow {
    const char* room;
    const char* character;
    const char* wearable;
    const char* wornChild;  // the character's hidden wearable that shows once worn
    const char* toHold;
    const char* food;
};
const PlayRow kPlay[] = {
    {"Kitchen", "Tolla", "PirateHat", "PirateHat", "Spoon", "Apple"},
    {"Bathroom", "Finnet", "ShutterShades", "ShutterShades", "Sponge", "IceCream"},
    {"Craftroom", "Cratey", "Glasses", "PipeCleanerGasses", "Paintbrush", "Cookie"},
    {"Bedroom", "Tolla", "Headband", "FluffyHeadband", "AlarmClock", "Cookie"},
};

std::string SpriteOf(engine::GameObject* g) {
    auto* io = g->GetComponent<InteractiveObject>();
    engine::Sprite* s = io ? io->GetSprite() : nullptr;
    return s ? s->name() : "";
}

std::string ShownWallpaper(engine::GameObject* wall) {
    std::string shown;
    for (auto& v : wall->GetComponent<WallSwappingEvent>()->wallSwapVariables)
        if (v.wallToTurnOn && v.wallToTurnOn->activeSelf()) shown += v.wallToTurnOn->name;
    return shown;
}

}  // namespace

TEST(HouseRooms, EachRoomLoadsCleanlyAsThreeCopiesWithItsMusicAndContent) {
    for (const char* room : kRooms) {
        SCOPED_TRACE(room);
        engine::LogCapture log;
        Visit v(room);
        for (auto& r : log.Records())
            EXPECT_LT(r.level, engine::LogLevel::Error) << r.text;
        ASSERT_NE(v.Room(), nullptr);
        EXPECT_EQ(v.Indices(), (std::vector<int>{-1, 0, 1}));
        EXPECT_FLOAT_EQ(v.Room()->backgroundWidth, 20.0f);
        auto* music = Quillforge::QFAudioManager::currentMusicSource();
        ASSERT_TRUE(music && music->clip());
        EXPECT_EQ(music->clip()->name(), std::string("Music_") + room);

        // Enough to play with in every copy: movable things resting on something, characters on the floor.
        for (auto& c : v.Room()->ActiveInstances()) {
            auto movables = c.instance->GetComponentsInChildren<MoveableObject>();
            EXPECT_GE(movables.size(), 8u);
            for (auto* m : movables) {
                EXPECT_EQ(m->State(), InteractionState::None) << m->gameObject()->name << " is at rest";
                EXPECT_GE(m->GetSortingOrder(), InteractiveObject::kRestOrder) << m->gameObject()->name;
            }
            auto rigs = c.instance->GetComponentsInChildren<SpineRig>();
            EXPECT_GE(rigs.size(), 1u);
            for (auto* rig : rigs)
                EXPECT_NEAR(rig->transform()->position().y, -3.0f, 0.1f) << rig->gameObject()->name << " stands";
        }
    }
}

TEST(HouseRooms, TheStripScrollsEndlesslyBothWaysAndKeepsThreeCopies) {
    for (const char* room : kRooms) {
        SCOPED_TRACE(room);
        Visit v(room);
        // The finger pulls the room to the left (the right end grows), then back far past the start.
        for (int i = 0; i < 20 && v.Indices().back() < 3; ++i) v.Scroll(-700);
        std::vector<int> right = v.Indices();
        ASSERT_EQ(right.size(), 3u);
        EXPECT_GE(right.back(), 3);
        EXPECT_EQ(right.back() - right.front(), 2);
        for (int i = 0; i < 40 && v.Indices().front() > -3; ++i) v.Scroll(700);
        std::vector<int> left = v.Indices();
        ASSERT_EQ(left.size(), 3u);
        EXPECT_LE(left.front(), -3);
        EXPECT_EQ(left.back() - left.front(), 2);
        v.game.Step();
        EXPECT_EQ(v.game.FindAll<RoomPoolable>().size(), 3u);
        EXPECT_EQ(v.InCopies("Wall").size(), 3u);
    }
}

TEST(HouseRooms, AThrownThingLandsInEveryCopyInFrontOfWhatItLandsOn) {
    for (const char* room : kRooms) {
        SCOPED_TRACE(room);
        Visit v(room);
        for (auto* g : v.InCopies("MoveableObjects")) {
            auto items = g->GetComponentsInChildren<MoveableObject>();
            ASSERT_FALSE(items.empty());
        }
        std::string item = v.InCopy(0, "MoveableObjects")->GetComponentsInChildren<MoveableObject>().front()->gameObject()->name;
        SCOPED_TRACE(item);
        // Up high over the floor farthest from the characters (who would catch it), with a little flick.
        float x = 0, best = -1;
        for (float cx = -7; cx <= 7; cx += 0.5f) {  // clear of the edge-scroll bands
            float nearest = 1e9f;
            for (auto* rig : v.game.FindAll<SpineRig>()) nearest = std::min(nearest, std::fabs(rig->transform()->position().x - cx));
            if (nearest > best) best = nearest, x = cx;
        }
        v.input.Press(v.At(0, item));
        v.game.Step();
        v.input.MoveTo(Visit::ScreenOf({x, 3, 0}));
        v.game.StepFrames(3);
        InteractiveObject* carried = nullptr;  // the version under the finger
        for (auto* c : v.Room()->CurrentInstances())
            if (!carried || std::fabs(c->transform()->position().x - x) < std::fabs(carried->transform()->position().x - x))
                carried = c;
        ASSERT_NE(carried, nullptr);
        EXPECT_TRUE(carried->GetObjectRenderers().front()->IsVisibleFrom(*engine::Camera::main())) << "seen while carried";
        v.input.MoveTo(Visit::ScreenOf({x + 0.2f, 3.1f, 0}));
        v.game.Step();
        v.input.Release();
        v.game.StepFrames(180);
        auto versions = v.InCopies(item);
        ASSERT_EQ(versions.size(), 3u);
        for (auto* g : versions) {
            auto* m = g->GetComponent<MoveableObject>();
            EXPECT_EQ(m->State(), InteractionState::None);
            EXPECT_GE(m->GetSortingOrder(), InteractiveObject::kRestOrder);
            EXPECT_LT(m->GetSortingOrder(), InteractiveObject::kCarriedOrder);
            EXPECT_GT(g->transform()->position().y, -3.1f) << "on or above the floor";
            EXPECT_EQ(g->transform()->parent()->gameObject()->name, "MoveableObjects");
        }
        EXPECT_NEAR(versions[1]->transform()->position().x - versions[0]->transform()->position().x, 20.0f, 0.05f);
    }
}

TEST(HouseRooms, EveryPropReactsToATapOnEveryVersion) {
    std::string loaded;
    std::optional<Visit> v;
    for (const PropRow& row : kProps) {
        SCOPED_TRACE(std::string(row.room) + " " + row.prop);
        if (loaded != row.room) {
            v.reset();
            v.emplace(row.room);
            loaded = row.room;
        }
        auto before = v->InCopies(row.prop);
        ASSERT_EQ(before.size(), 3u);
        size_t things = v->game.FindAll<MoveableObject>().size();
        v->Tap(row.prop);
        for (auto* g : v->InCopies(row.prop)) {
            EXPECT_EQ(SpriteOf(g), row.spriteAfterTap);
            if (row.shows) {
                EXPECT_TRUE(g->transform()->Find(row.shows)->gameObject()->activeSelf()) << row.shows;
            }
        }
        EXPECT_EQ(v->game.FindAll<MoveableObject>().size(), things + (row.spawns ? 3 : 0)) << "once in every copy";
    }
}

TEST(HouseRooms, ACharacterWearsEatsAndHolds) {
    for (const PlayRow& row : kPlay) {
        SCOPED_TRACE(row.room);
        Visit v(row.room);
        engine::Transform* who = v.Middle(row.character)->transform();
        auto standing = [&] {
            std::vector<float> x;
            for (auto* g : v.InCopies(row.character)) x.push_back(g->transform()->localPosition().x);
            return x;
        };
        std::vector<float> before = standing();
        // Dropped on the head: worn, in every copy.
        v.CarryTo(v.Middle(row.wearable), who->Find("Head/Wearables"), {0, 1.0f, 0});
        for (auto* g : v.InCopies(row.character)) {
            engine::Transform* worn = g->transform()->Find(std::string("Head/Wearables/") + row.wornChild);
            ASSERT_NE(worn, nullptr);
            EXPECT_TRUE(worn->gameObject()->activeSelf()) << "worn";
        }
        // Dropped just above the mouth: eaten (gone from every copy).
        ASSERT_EQ(v.InCopies(row.food).size(), 3u);
        v.CarryTo(v.Middle(row.food), who->Find("Head/EatTrigger"), {0, 0.5f, 0});
        EXPECT_TRUE(v.InCopies(row.food).empty()) << "eaten";
        // Dropped on a hand: held there, and the character holding it stays where it stands.
        v.CarryTo(v.Middle(row.toHold), who->Find("RightArmTrigger"), {0, 0.3f, 0});
        for (auto* g : v.InCopies(row.toHold)) EXPECT_TRUE(g->GetComponent<InteractiveObject>()->IsBeingHeld()) << "held";
        v.game.StepFrames(120);
        std::vector<float> after = standing();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i], 0.75f) << "copy " << i;
    }
}

TEST(HouseRooms, ALongPressOnTheWallCyclesItsThreeWallpapersInEveryCopy) {
    for (const char* room : kRooms) {
        SCOPED_TRACE(room);
        Visit v(room);
        auto shown = [&] {
            std::vector<std::string> out;
            for (auto* w : v.InCopies("Wall")) out.push_back(ShownWallpaper(w));
            return out;
        };
        EXPECT_EQ(shown().front(), "Wallpaper_1") << "the room opens on its first wallpaper";
        std::vector<std::string> seen;
        for (int press = 0; press < 4; ++press) {
            auto now = shown();
            ASSERT_EQ(now.size(), 3u);
            EXPECT_TRUE(now[0] == now[1] && now[1] == now[2]) << now[0] << " " << now[1] << " " << now[2];
            seen.push_back(now[0]);
            // A long press on bare wall, high up where nothing else is.
            v.input.Press(Visit::ScreenOf({-2.5f, 4.6f, 0}));
            v.game.StepSeconds(3.3);
            v.input.Release();
            v.game.StepFrames(5);
        }
        std::vector<std::string> distinct = seen;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        EXPECT_EQ(distinct.size(), 3u);
        EXPECT_NE(seen[0], seen[1]);
        EXPECT_EQ(seen[3], seen[0]) << "wraps round after the third";
    }
}

TEST(HouseRooms, SeasonalThingsShowOnTheirDatesOnly) {
    struct Case {
        engine::CivilTime date;
        bool christmas, easter;
    } cases[] = {
        {{2026, 12, 24, 18, 0, 0}, true, false},
        {{2026, 4, 5, 10, 0, 0}, false, true},
        {{2026, 7, 14, 12, 0, 0}, false, false},
    };
    for (const char* room : kRooms)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(room) + " month " + std::to_string(c.date.month));
            Visit v(room, c.date);
            int christmas = 0, easter = 0;
            for (auto* item : v.game.FindAll<SeasonalEventItem>(true)) {
                ASSERT_TRUE(item->childToTurnOn);
                bool on = item->childToTurnOn->activeSelf();
                if (item->season == SeasonEventType::Christmas) {
                    ++christmas;
                    EXPECT_EQ(on, c.christmas) << item->gameObject()->name;
                } else {
                    ++easter;
                    EXPECT_EQ(on, c.easter) << item->gameObject()->name;
                }
            }
            EXPECT_GE(christmas, 3) << "in every copy";
            EXPECT_GE(easter, 3);
        }
}


TEST(HouseRooms, TheBackKeyLeavesEachRoomForTheOverworld) {
    for (const char* room : kRooms) {
        SCOPED_TRACE(room);
        Visit v(room);
        engine::SceneManager::RegisterSceneSource("Overworld", R"({"objects": [{"name": "Main Camera",
            "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]})");
        v.input.PressKey(engine::KeyCode::Escape);
        EXPECT_TRUE(v.game.StepUntil([] { return engine::SceneManager::GetActiveScene().name() == "Overworld"; }, 600));
        EXPECT_EQ(RoomManager::Instance()->CurrentRoom(), RoomNames::Overworld);
    }
}
