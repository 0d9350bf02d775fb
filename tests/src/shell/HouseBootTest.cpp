// The game's own scenes from assets/: the boot from the splash through the main scene to the overworld,
// the door lifts into every room and the back key out again, every scene of the build list loading cleanly,
// the splash's choice of background and the door lift's steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/input/InputSimulator.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Game.h"
#include "engine/ui/EventSystem.h"
#include "src/core/MilestoneManager.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/decorating/MetaGameItemManager.h"
#include "src/progression/SubtaskManager.h"
#include "src/progression/UnlockContentTaskManager.h"
#include "src/services/PanelLookup.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/services/SwrveManager.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/lifts/ElevatorEvent.h"
#include "src/shell/rooms/OverworldManager.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/seasonal/SeasonalEventManager.h"
#include "src/shell/splash/SplashSceneManager.h"
#include "src/shell/ui/panels/FadePanel.h"
#include "src/shell/ui/panels/InputBlockerPanel.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUController.h"
#include "src/tutorials/FTUManager.h"

using namespace nookery;
using engine::SceneManager;

namespace {

std::string Active() { return SceneManager::GetActiveScene().name(); }

// Shared by the tests that run the game as a player gets it; a plain Game leaves these options at
// their defaults.
engine::testing::GameOptions Booting() {
    engine::testing::GameOptions o;
    o.runStartupHooks = true;  // preferences and audio, as at a real start
    return o;
}

// The errors logged, one line each, for a readable failure.
std::string Errors(const engine::LogCapture& log) {
    // Each record is cut at its first line break. A text without one is kept whole, because find
    // then returns npos and substr takes everything.
    std::string out;
    for (auto& r : log.Records())
        if (r.level == engine::LogLevel::Error) out += r.text.substr(0, r.text.find('\n')) + "\n";
    return out;
}
int ErrorCount(const engine::LogCapture& log) { return log.CountLevel(engine::LogLevel::Error); }

template <class T>
int Count() {
    return static_cast<int>(engine::FindObjectsOfType<T>(true).size());
}

// Aims at the middle of the collider instead of the object's origin, so a tap lands on the part
// that reacts. It needs a main camera in the scene.
engine::Vector2 ScreenOf(engine::Collider* c) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(c->bounds().center);
    return {s.x, s.y};
}

// The cast is to a reference, so it throws if another backend is running, instead of letting the
// sound checks read calls that were never recorded.
engine::SilentAudioBackend& Audio() {
    return dynamic_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Get().backend());
}
// Voices started with a clip whose name begins with `clip` since the calls were last cleared.
int Started(const std::string& clip) {
    int n = 0;
    for (auto& c : Audio().calls()) {
        // A start call reads "start ", one word, a space and then the clip. In "start 3
        // Music_Overworld" the search from position 6 finds the space at 7, and the clip begins at
        // 8. Calls of other kinds get npos and are skipped.
        size_t space = c.rfind("start ", 0) == 0 ? c.find(' ', 6) : std::string::npos;
        // Just the first clip.size() characters are compared, so longer clip names with the same
        // beginning are counted too.
        if (space != std::string::npos && c.compare(space + 1, clip.size(), clip) == 0) ++n;
    }
    return n;
}

// Returns the first door that leads to the room, or null if there is none, which the caller has to
// check.
ElevatorEvent* DoorTo(RoomNames room) {
    for (auto* door : engine::FindObjectsOfType<ElevatorEvent>())
        if (door->RoomToMoveTo() == room) return door;
    return nullptr;
}

// Plays the whole boot in its constructor, up to the overworld. An ASSERT can't be used in a
// constructor, so the results are kept in two flags and each test asserts booted before going on.
struct BootedHouse {
    BootedHouse() : game(Booting()) {
        game.LoadScene("Splash");
        Quillforge::QFPlayerPrefs::SetBool(SplashSceneManager::key, true);  // not the first launch
        // 8.5 s is just short of the splash's 9 s, so the splash must still be the active scene
        // when the next line looks.
        game.StepSeconds(8.5);
        splashStillUp = Active() == "Splash";
        booted = game.StepUntil([] { return Active() == "Overworld"; }, 240);
        game.StepSeconds(1.2);  // the fade lifts before a finger lands
    }
    // Gives back false when the limit runs out, so the caller can name the scene it was waiting
    // for in its own assertion.
    bool StepUntilActive(const std::string& scene) {
        return game.StepUntil([&] { return Active() == scene; }, 240);
    }

    // Members are built in this order and destroyed in reverse, so the log opens before the game
    // starts and closes after it has ended.
    engine::LogCapture log;  // from before the first frame
    engine::testing::Game game;
    engine::InputSimulator input;
    bool splashStillUp = false;
    bool booted = false;
};

// The doors are visited in this order. The length matters to the entry count at the end of the
// door test.
const RoomNames kRooms[] = {RoomNames::Kitchen,   RoomNames::Bathroom, RoomNames::Craftroom, RoomNames::FairyGarden,
                            RoomNames::MusicRoom, RoomNames::Playroom, RoomNames::Bedroom};

}  // namespace

TEST(HouseBoot, TheSplashHandsOverToTheMainSceneWhoseManagersLiveOnInTheOverworld) {
    BootedHouse h;
    EXPECT_TRUE(h.splashStillUp) << "the splash waits its 9 s";
    ASSERT_TRUE(h.booted) << "scene \"" << Active() << "\"";
    // The splash's manager must go with its scene, unlike the managers counted below.
    EXPECT_EQ(Count<SplashSceneManager>(), 0);

    // One of each manager, each on a persistent object.
    EXPECT_EQ(Count<RoomManager>(), 1);
    // A count of exactly 1 catches a manager that is missing as well as a second one made by a
    // later scene.
    EXPECT_EQ(Count<OverworldManager>(), 1);
    EXPECT_EQ(Count<PanelManager>(), 1);
    EXPECT_EQ(Count<engine::ui::EventSystem>(), 1);
    EXPECT_EQ(Count<SeasonalEventManager>(), 1);
    EXPECT_EQ(Count<UnlockContentTaskManager>(), 1);
    EXPECT_EQ(Count<SubtaskManager>(), 1);
    EXPECT_EQ(Count<MetaGameItemManager>(), 1);
    EXPECT_EQ(Count<FTUController>(), 1);
    EXPECT_EQ(Count<FTUManager>(), 1);
    EXPECT_EQ(Count<Quillforge::QFAnalyticsManager>(), 1);
    EXPECT_EQ(Count<SwrveManager>(), 1);
    EXPECT_EQ(Count<MilestoneManager>(), 1);
    EXPECT_NE(Quillforge::QFAudioManager::Instance(), nullptr);
    EXPECT_TRUE(PanelManager::Available());
    EXPECT_NE(FindPanel<FadePanel>(), nullptr);
    EXPECT_NE(FindPanel<InputBlockerPanel>(), nullptr);

    EXPECT_EQ(RoomManager::Instance()->CurrentRoom(), RoomNames::Overworld);
    EXPECT_EQ(Quillforge::QFPlayerPrefs::GetInt("Rooms/Entered/Overworld"), 1);
    // The calls haven't been cleared since the boot began, so this also shows that the music
    // wasn't started twice on the way.
    EXPECT_EQ(Started("Music_Overworld"), 1) << "the overworld's music";
    EXPECT_EQ(ErrorCount(h.log), 0) << Errors(h.log);
}

TEST(HouseBoot, EveryDoorTappedEntersItsRoomAndTheBackKeyComesBack) {
    BootedHouse h;
    ASSERT_TRUE(h.booted);
    // Both pointers are kept to compare with Instance() inside each room: a manager rebuilt by a
    // scene change would have another address.
    RoomManager* rooms = RoomManager::Instance();
    PanelManager* panels = PanelManager::Instance();
    EXPECT_EQ(engine::FindObjectsOfType<ElevatorEvent>().size(), 7u);

    for (RoomNames room : kRooms) {
        std::string name = RoomName(room);
        SCOPED_TRACE(name);
        ElevatorEvent* door = DoorTo(room);
        ASSERT_NE(door, nullptr);
        auto* renderer = door->GetComponent<engine::SpriteRenderer>();
        // Cleared before every tap, so the whoosh counted below belongs to this door alone.
        Audio().ClearCalls();
        h.input.Tap(ScreenOf(door->GetComponent<engine::Collider>()));
        ASSERT_NE(renderer->sprite, nullptr);
        // The sprite's name is built from the room's, as in Overworld_DoorLift_Kitchen_Open, so a
        // door wired to another room's art fails here.
        EXPECT_EQ(renderer->sprite->name(), "Overworld_DoorLift_" + name + "_Open") << "the door opens at the tap";
        EXPECT_EQ(Started("Whoosh"), 1);

        ASSERT_TRUE(h.StepUntilActive(name));
        // The same wait as after the boot, so that the fade has lifted before the next input.
        h.game.StepSeconds(1.2);
        EXPECT_EQ(rooms->CurrentRoom(), room);
        EXPECT_EQ(Quillforge::QFPlayerPrefs::GetInt("Rooms/Entered/" + name), 1);
        EXPECT_EQ(RoomManager::Instance(), rooms) << "the managers live on";
        EXPECT_EQ(PanelManager::Instance(), panels);

        h.input.PressKey(engine::KeyCode::Escape);
        ASSERT_TRUE(h.StepUntilActive("Overworld"));
        h.game.StepSeconds(1.2);
    }
    // One arrival from the boot plus one return from each of the seven rooms makes 8.
    EXPECT_EQ(Quillforge::QFPlayerPrefs::GetInt("Rooms/Entered/Overworld"), 8);
    EXPECT_EQ(ErrorCount(h.log), 0) << Errors(h.log);
}

TEST(HouseBoot, EverySceneOfTheBuildListLoadsAloneWithoutAnError) {
    std::vector<std::string> list;
    {
        // This game exists just to read the build list. Its scope ends before the loop starts a
        // game for each scene.
        engine::testing::Game probe;
        list = SceneManager::BuildList();
    }
    // Splash, main and overworld are 3, the rooms 7, so 10 come before the 36 minigames. Adding or
    // removing a scene means changing this sum.
    ASSERT_EQ(list.size(), 10u + 36u) << "splash, main, the overworld, seven rooms and the minigames";
    EXPECT_EQ(list[0], "Splash");
    EXPECT_EQ(list[1], "Main");
    for (const std::string& path : list) {
        SCOPED_TRACE(path);
        // Takes the part after the last slash: "Rooms/Kitchen" gives "Kitchen". Without a slash
        // rfind returns npos, and npos + 1 wraps to 0, so "Splash" stays whole.
        std::string name = path.substr(path.rfind('/') + 1);
        // A new log for each scene, opened before the game, so errors from the startup are counted
        // too and none carry over from the scene before.
        engine::LogCapture log;
        engine::testing::Game game(Booting());
        game.LoadScene(name);
        game.StepFrames(30);
        EXPECT_EQ(SceneManager::GetActiveScene().path(), "scenes/" + path + ".json");
        EXPECT_EQ(ErrorCount(log), 0) << Errors(log);
    }
}

TEST(SplashSceneManager, PicksTheBackgroundByAspectAndCoversTheView) {
    struct Case {
        int width, height;
        const char* shown;
    };
    // The sizes sit close to the borders. 1.58 is still wide and 1.59 already standard; 1280x720,
    // about 1.78, is standard and 1.9 is tall. The other two, about 2.22 and 1.33, lie well inside
    // their ranges.
    const Case cases[] = {{1900, 1000, "TallBackground"},     {1590, 1000, "StandardBackground"},
                          {1580, 1000, "WideBackground"},     {1280, 720, "StandardBackground"},
                          {2400, 1080, "TallBackground"},     {1024, 768, "WideBackground"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The size is set before the game and the scene exist, because the splash picks its
        // background from it.
        engine::Screen::SetSize(c.width, c.height);
        engine::testing::Game game;
        game.LoadScene("Splash");
        game.Step();
        std::vector<std::string> active;
        for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>())
            if (r->gameObject()->name.find("Background") != std::string::npos) active.push_back(r->gameObject()->name);
        // Comparing the whole list fails if no background is active, and also if a second one is.
        ASSERT_EQ(active, std::vector<std::string>{c.shown});
        engine::Camera* cam = engine::Camera::main();
        engine::Bounds b = engine::GameObject::Find(c.shown)->GetComponent<engine::SpriteRenderer>()->bounds();
        // The view's lower left and upper right corners at depth 10, in world units, to hold
        // against the sprite's bounds.
        engine::Vector3 lo = cam->ViewportToWorldPoint({0, 0, 10}), hi = cam->ViewportToWorldPoint({1, 1, 10});
        EXPECT_LE(b.min().x, lo.x + 0.01f);
        EXPECT_LE(b.min().y, lo.y + 0.01f);
        EXPECT_GE(b.max().x, hi.x - 0.01f);
        EXPECT_GE(b.max().y, hi.y - 0.01f);
        // Covering, not overflowing: one side fits exactly.
        EXPECT_TRUE(std::abs(b.size().x - (hi.x - lo.x)) < 0.01f || std::abs(b.size().y - (hi.y - lo.y)) < 0.01f);
    }
    // The screen size outlives the games made in the loop, so it is put back for the tests that
    // run afterwards.
    engine::Screen::Reset();
}

// A hand-built door: steps that count their runs, a room manager to hear the switch.
struct DoorRig {
    // Registers one plain step per index and then loads a scene whose door lists them, so the
    // number of steps is all that differs between the rigs. The steps come first because the scene
    // refers to them by path.
    DoorRig(int steps) {
        for (int i = 0; i < steps; ++i)
            engine::Resources::LoadAssetFromText("Steps/Door/" + std::to_string(i), R"({"type": "TriggerEvent"})");
        std::string list;
        // A comma goes before every entry but the first, which keeps the list valid JSON for one
        // step as well as for several.
        for (int i = 0; i < steps; ++i) list += std::string(i ? ", " : "") + "\"Steps/Door/" + std::to_string(i) + "\"";
        game.LoadSceneFromText("Doors", R"({ "objects": [
          { "id": 1, "name": "RoomManager", "components": [ { "type": "RoomManager", "currentRoom": "Overworld" } ] },
          { "id": 2, "name": "Door", "components": [ { "type": "BoxCollider", "size": [1, 2] },
              { "type": "InteractiveObject" },
              { "type": "ElevatorEvent", "roomToMoveTo": "Bathroom", "repeatListWhenFinished": true,
                "triggerEvents": [)" + list + R"(] } ] },
          { "id": 3, "name": "OtherVersion", "components": [ { "type": "InteractiveObject" } ] } ] })");
        game.Step();
        door = engine::FindObjectOfType<ElevatorEvent>();
        other = engine::GameObject::Find("OtherVersion")->GetComponent<InteractiveObject>();
    }
    engine::testing::Game game;
    ElevatorEvent* door = nullptr;
    InteractiveObject* other = nullptr;
};

TEST(ElevatorEvent, ALastStepSwitchesOnlyForItsOwnObjectAndATwoStepDoorOpensAndCloses) {
    {
        DoorRig rig(1);
        engine::LogCapture log;
        ASSERT_NE(rig.door, nullptr);
        // Called directly with another object's InteractiveObject, as if the step had run for that
        // version; the door must ignore it. The TriggerEvent below then runs the door's own step.
        rig.door->MoveToDifferentRoom(rig.other);
        EXPECT_FALSE(RoomManager::Instance()->IsTransitionRunning()) << "another version's step does not switch";
        rig.door->TriggerEvent();
        EXPECT_EQ(log.Count("RoomManager: Loading Scene Bathroom"), 1);
        EXPECT_EQ(RoomManager::Instance()->CurrentRoom(), RoomNames::Bathroom);
        // An index of -1 stands before the first step, so the next trigger would start the list
        // over.
        EXPECT_EQ(rig.door->indexOfCurrentTrigger, -1) << "back to the first step";
    }
    {
        DoorRig rig(2);
        engine::LogCapture log;
        ASSERT_NE(rig.door, nullptr);
        std::vector<bool> open;
        // Three triggers on two steps: the first opens, the second closes, and the third starts
        // the list again and opens.
        for (int i = 0; i < 3; ++i) {
            rig.door->TriggerEvent();
            open.push_back(rig.door->IsElevatorOpen());
        }
        EXPECT_EQ(open, (std::vector<bool>{true, false, true}));
        // The shorter text matches a load of whichever room, not just Bathroom.
        EXPECT_EQ(log.Count("Loading Scene"), 0) << "an open-and-close door never switches";
    }
}

TEST(ElevatorEvent, WithoutARoomManagerATapLogsAndStays) {
    engine::testing::Game game;
    engine::Resources::LoadAssetFromText("Steps/Door/0", R"({"type": "TriggerEvent"})");
    game.LoadSceneFromText("Doors", R"({ "objects": [
      { "id": 2, "name": "Door", "components": [ { "type": "InteractiveObject" },
          { "type": "ElevatorEvent", "roomToMoveTo": "Kitchen", "triggerEvents": ["Steps/Door/0"] } ] } ] })");
    game.Step();
    engine::LogCapture log;
    // The scene has no RoomManager, so the door has to cope with a missing instance and report it
    // instead of switching.
    engine::FindObjectOfType<ElevatorEvent>()->TriggerEvent();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no room manager"));
    // A few frames give a scene change that had been queued the chance to show before the active
    // scene is checked.
    game.StepFrames(3);
    EXPECT_EQ(Active(), "Doors");
}

TEST(HouseBoot, TheOverworldListsWhatTheLaunchReadAndTheNextSplashChecksItAhead) {
    // Declared outside the block so that the list outlives the first launch, which has to end
    // before the second game starts.
    std::vector<std::pair<std::string, uint64_t>> listed;
    {
        BootedHouse h;
        ASSERT_TRUE(h.booted);
        auto text = engine::AssetCache::Read("launch", 0);
        ASSERT_TRUE(text.has_value()) << "the overworld's arrival saves the list";
        std::istringstream in(*text);
        // Each entry is two words, a kind and a hexadecimal number. The base of 16 turns "1f" into
        // 31.
        std::string kind, hex;
        while (in >> kind >> hex) listed.push_back({kind, std::stoull(hex, nullptr, 16)});
    }
    ASSERT_GT(listed.size(), 50u) << "the launch's art and sounds";
    auto options = Booting();
    // The second launch is left to open its own first scene, so the prefetch is started by the
    // game and not by the test.
    options.loadFirstScene = true;  // as the game starts: the splash from the build list
    engine::testing::Game game(options);
    size_t ready = 0;
    // No frame is stepped here, so the wait is in real time: at most 400 sleeps of 10 ms, about 4
    // s, and it ends as soon as half the list is ready.
    for (int i = 0; i < 400 && ready < listed.size() / 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ready = static_cast<size_t>(std::count_if(listed.begin(), listed.end(), [](auto& e) {
            return engine::AssetCache::Prefetched(e.first, e.second);
        }));
    }
    EXPECT_GE(ready, listed.size() / 2) << "most of the list is checked before it is asked for";
}
