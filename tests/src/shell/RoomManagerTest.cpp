// Scene switches, lifts, the back key, minigame entry and exit, bookkeeping and lookups of the room manager,
// against scenes whose loads take three frames.
#include <gtest/gtest.h>

#include "ShellTestUtil.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/FieldIO.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "src/characters/HeroCharacterIdentifier.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/minigames/framework/Minigame.h"
#include "src/shell/interaction/InteractiveObject.h"

using namespace nookery;
using engine::SceneManager;
using engine::Vector3;
using Quillforge::QFAudioManager;
using Quillforge::QFPlayerPrefs;
using shelltest::House;

namespace {
std::string Active() { return SceneManager::GetActiveScene().name(); }

// Starts each test in a kitchen that was loaded directly, so the current room is written by hand.
// That load still counts as entering the kitchen, which is why a later return brings its entry
// count to 2.
struct InKitchen : House {
    InKitchen() : House(3) {
        game.LoadScene("Kitchen");
        game.Step();
        rooms->currentRoom = RoomNames::Kitchen;
    }
    // Steps until the scene is active; the frames it took.
    int StepUntilActive(const std::string& scene) {
        // The cap of 600 frames keeps a scene that never arrives from hanging the run; the checks
        // after the call then fail instead. A scene that is already active returns 0.
        int frames = 0;
        while (Active() != scene && frames < 600) {
            game.Step();
            ++frames;
        }
        return frames;
    }
};
}  // namespace

// Covers a switch without a lift: what is booked at the moment of the call, and what happens only
// once the new room has loaded.
TEST(RoomManager, ASwitchBlocksInputHalfASecondLoadsTheRoomAndBooksTheRoomLeft) {
    InKitchen h;
    engine::LogCapture log;
    h.game.StepSeconds(2.0);
    int loadsBefore = 0;
    int loads = 0;
    SceneManager::sceneLoaded.Add([&](engine::Scene, engine::LoadSceneMode) { ++loads; });
    loadsBefore = loads;
    // Three copies of one door pressed in the same frame: one switch.
    h.rooms->SwitchScene(RoomNames::Bathroom);
    h.rooms->SwitchScene(RoomNames::Bathroom);
    h.rooms->SwitchScene(RoomNames::Bedroom);
    EXPECT_EQ(log.Count("RoomManager: Loading Scene Bathroom"), 1);
    EXPECT_EQ(log.Count("ignored while another scene change runs"), 2);
    // The current room, the previous room's name and the time spent are all updated inside
    // SwitchScene, before any frame runs. The kitchen is booked with the 2.0 s stepped above.
    EXPECT_EQ(h.rooms->CurrentRoom(), RoomNames::Bathroom);
    EXPECT_EQ(engine::PlayerPrefs::GetString("PreviousRoomName"), "Kitchen") << "no lift";
    EXPECT_NEAR(QFPlayerPrefs::GetFloat("Rooms/Time/Kitchen"), 2.0f, 0.05f);

    // 0.45 s stops just short of the half second block, so the kitchen must still be the active
    // scene.
    h.game.StepSeconds(0.45);
    EXPECT_EQ(Active(), "Kitchen") << "nothing loads during the first half second";
    int frames = h.StepUntilActive("Bathroom");
    // Three frames are for the load itself; the other six cover the last 0.05 s of the block and
    // the hand-over.
    EXPECT_LE(frames, 3 + 6);
    h.game.Step();
    EXPECT_EQ(loads - loadsBefore, 1);
    EXPECT_EQ(QFPlayerPrefs::GetInt("Rooms/Entered/Bathroom"), 1);
    EXPECT_FALSE(h.rooms->IsTransitionRunning());
}

// Covers a switch with a lift object, which adds a sound and a canvas, waits two seconds instead
// of half a second and leaves the stored previous room alone.
TEST(RoomManager, LeavingByALiftDingsShowsTheRoomsCanvasForTwoSecondsAndKeepsThePreviousRoom) {
    InKitchen h;
    engine::GameObject* canvases[7];
    const char* names[] = {"KitchenCanvas", "BathroomCanvas", "CraftroomCanvas", "FairyCanvas",
                           "MusicCanvas",   "PlayCanvas",     "BedCanvas"};
    for (int i = 0; i < 7; ++i) {
        canvases[i] = engine::GameObject::Create(names[i], h.rooms->transform());
        canvases[i]->SetActive(false);
    }
    // Wired by the field names a scene uses.
    engine::Json fields = {{"KitchenTransitionCanvas", 0},  {"bathroomTransitionCanvas", 1},
                           {"CraftroomTransitionCanvas", 2}, {"FairyGardenTransitionCanvas", 3},
                           {"MusicRoomTransitionCanvas", 4}, {"PlayRoomTransitionCanvas", 5},
                           {"BedRoomTransitionCanvas", 6}};
    engine::ReadContext read;
    // Each field's number in the JSON is an index into canvases, so "bathroomTransitionCanvas": 1
    // resolves to BathroomCanvas. This stands in for the object references of a real scene.
    read.resolver = [&](const engine::Json& v, const engine::TypeInfo&) -> engine::Object* {
        return canvases[v.get<int>()];
    };
    engine::FieldReader reader(fields, read);
    h.rooms->Fields(reader);
    // A misspelt field name would turn up among the unknown keys, and a reference that does not
    // resolve would raise the error count. Both are ruled out before the wiring is relied on.
    ASSERT_EQ(read.errorCount, 0);
    ASSERT_TRUE(reader.UnknownKeys().empty());
    for (int i = 0; i < 7; ++i) ASSERT_EQ(h.rooms->transitionCanvases[i].get(), canvases[i]) << names[i];
    // Seeded with a room other than the kitchen, so that the check after the ride can tell an
    // untouched value from one overwritten with the room just left.
    engine::PlayerPrefs::SetString("PreviousRoomName", "Bedroom");
    // Forgets earlier audio calls so that the count of started dings covers this ride alone.
    House::Audio().ClearCalls();

    engine::GameObject* lift = engine::GameObject::Create("DoorLift");
    h.rooms->SwitchScene(RoomNames::Overworld, lift);
    EXPECT_EQ(House::Started("Ding"), 1);
    EXPECT_TRUE(canvases[0]->activeSelf()) << "the canvas of the room being left";
    // 1.9 s is just under the two seconds for which the canvas shows, so no load may have replaced
    // the kitchen yet.
    h.game.StepSeconds(1.9);
    EXPECT_EQ(Active(), "Kitchen");
    h.StepUntilActive("Overworld");
    EXPECT_EQ(engine::PlayerPrefs::GetString("PreviousRoomName"), "Bedroom");
    EXPECT_EQ(h.rooms->PreMinigameTimer()->GetTimeValue(), 0.0f) << "stopped by a lift ride to the overworld";
    h.game.StepFrames(2);
    for (auto* c : canvases) EXPECT_FALSE(c->activeSelf()) << c->name;
    EXPECT_EQ(QFPlayerPrefs::GetInt("Rooms/Entered/Overworld"), 1);

    // In the overworld a lift switch to the overworld itself shows the kitchen canvas.
    engine::LogCapture log;
    h.rooms->SwitchScene(RoomNames::Overworld, engine::GameObject::Create("OverworldLift"));
    EXPECT_TRUE(log.Contains("Still need overworld elevator"));
    EXPECT_TRUE(canvases[0]->activeSelf());
}

// Follows the back key out of a room, through the time booked on both sides, and on to quitting
// from the overworld.
TEST(RoomManager, TheBackKeyLeavesARoomWithItsTimeBookedAndQuitsInTheOverworld) {
    InKitchen h;
    h.game.StepSeconds(1.5);
    engine::LogCapture log;
    h.rooms->AndroidBackButtonPressed();
    h.rooms->AndroidBackButtonPressed();  // a second press while the overworld loads does nothing
    EXPECT_EQ(log.Count("RoomManager: Loading Scene Overworld"), 1);
    EXPECT_EQ(h.rooms->CurrentRoom(), RoomNames::Overworld);
    EXPECT_NEAR(QFPlayerPrefs::GetFloat("Rooms/Time/Kitchen"), 1.5f, 0.05f);
    EXPECT_EQ(h.rooms->PreviousRoomName(), "Kitchen");
    // Three frames of loading and one to spare. A half second block would take far more frames
    // than this.
    EXPECT_LE(h.StepUntilActive("Overworld"), 4) << "a plain load, no half-second block";
    h.game.StepSeconds(1.0);

    // Leaving the overworld books the time spent there under the overworld.
    h.rooms->SwitchScene(RoomNames::Kitchen);
    // The tolerance is wider than for the kitchen because the frames around the load may count
    // towards the overworld's time as well.
    EXPECT_NEAR(QFPlayerPrefs::GetFloat("Rooms/Time/Overworld"), 1.0f, 0.1f);
    h.StepUntilActive("Kitchen");
    h.game.Step();
    // The fixture's own load was the first entry and this return is the second.
    EXPECT_EQ(QFPlayerPrefs::GetInt("Rooms/Entered/Kitchen"), 2);

    h.rooms->SwitchScene(RoomNames::Overworld);
    h.StepUntilActive("Overworld");
    // A press in the new scene's first half second belongs to the scene just left.
    h.game.Step();
    // Three presses probe the grace time: right after the load, at about 0.4 s, and at about 0.55
    // s. The first two fall within the half second and are dropped; only the third requests the
    // quit.
    h.rooms->AndroidBackButtonPressed();
    h.game.StepSeconds(0.4);
    h.rooms->AndroidBackButtonPressed();
    EXPECT_FALSE(engine::Application::quitRequested());
    h.game.StepSeconds(0.15);
    h.rooms->AndroidBackButtonPressed();
    EXPECT_TRUE(engine::Application::quitRequested());
}

// Follows one full trip into a minigame and back, with a repeated call in each direction. The room
// is switched off but never unloaded, which is why the room and camera pointers taken at the start
// stay usable to the end.
TEST(RoomManager, AMinigameLoadsOverItsInactiveRoomAndLeavingItBringsTheRoomBack) {
    InKitchen h;
    int roomLoaded = 0, backInRoom = 0;
    h.rooms->onRoomLoaded.Add([&] { ++roomLoaded; });
    h.rooms->loadedRoom.Add([&] { ++backInRoom; });
    Room* room = h.Room();
    engine::Transform* cam = engine::Camera::main()->transform();
    // The camera's place is saved before the zoom moves it to x 3, for comparison once the
    // minigame has been left.
    Vector3 home = cam->position();

    h.rooms->BeginMinigameTransition({3, 1, -6}, 0.5f, "FeedBunnyGame");
    h.rooms->BeginMinigameTransition({3, 1, -6}, 0.5f, "FeedBunnyGame");  // ignored
    EXPECT_TRUE(room->stopMusic);
    h.StepUntilActive("FeedBunnyGame");
    h.game.Step();
    EXPECT_FALSE(room->gameObject()->activeSelf());
    EXPECT_EQ(roomLoaded, 1);
    EXPECT_NEAR(cam->position().x, 3.0f, 1e-3) << "zoomed over 0.5 s";
    ASSERT_TRUE(Minigame::Available());
    auto* roomPointer = engine::Camera::main()->GetComponent<engine::ui::PhysicsRaycaster>();
    EXPECT_FALSE(roomPointer->enabled()) << "the room's objects get no pointer events under the minigame";
    // Entries are counted under the minigame's own id, FeedBunno, while the time further down is
    // booked under the scene name, FeedBunnyGame. The two keys differ on purpose in these checks.
    EXPECT_EQ(QFPlayerPrefs::GetInt("Minigame/Entered/FeedBunno"), 1);
    EXPECT_EQ(QFPlayerPrefs::GetInt("MinigamesPlayed"), 1);
    EXPECT_EQ(h.rooms->PreMinigameTimer()->GetTimeValue(), 0.0f);
    h.game.StepSeconds(2.0);

    // A second exit (a second back press) while the first runs is ignored: the room is never unloaded.
    h.rooms->StartRoutine(h.rooms->ExitMinigame());
    h.game.StepSeconds(0.5);
    h.rooms->StartRoutine(h.rooms->ExitMinigame());
    // 0.5 s and 0.6 s make 1.1 s since the first exit began; by then the room is active again,
    // even before the kitchen is the active scene.
    h.game.StepSeconds(0.6);
    EXPECT_TRUE(room->gameObject()->activeSelf());
    h.StepUntilActive("Kitchen");
    h.game.StepSeconds(1.5);
    // A second exit that had run would have announced the return twice.
    EXPECT_EQ(backInRoom, 1);
    EXPECT_EQ(Active(), "Kitchen");
    ASSERT_NE(h.Room(), nullptr);
    EXPECT_TRUE(h.Room()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Minigame::Available());
    EXPECT_TRUE(engine::Camera::main()->GetComponent<engine::ui::PhysicsRaycaster>()->enabled());
    EXPECT_NEAR(QFPlayerPrefs::GetFloat("Minigame/Time/FeedBunnyGame"), 2.0f, 0.2f);
    // With this second, more than 3.5 s have passed since the exit began, well beyond the two
    // seconds the camera needs to travel home.
    h.game.StepSeconds(1.0);
    EXPECT_NEAR(cam->position().x, home.x, 1e-3) << "the camera is back after 2 s";
    EXPECT_FALSE(h.rooms->IsTransitionRunning());
}

// Checks that the tune falls silent for the minigame, and afterwards not only plays again but does
// so at the room's music volume of 0.2.
TEST(RoomManager, TheRoomsTuneComesBackAtItsVolumeWhenAMinigameIsLeft) {
    InKitchen h;
    Room* room = h.Room();
    engine::AudioClip::Samples samples(44100, 200);
    // What the clip sounds like does not matter, since the test looks only at its name. It has to
    // be set before PlayMusic, which starts the room's tune.
    room->backgroundClip = engine::AudioClip::FromSamples("KitchenTune", samples);
    room->PlayMusic();
    h.game.StepSeconds(1.5);
    // Gives an empty string when there is no source, no clip or nothing playing, so a stopped tune
    // and a missing one read the same.
    auto tune = [] {
        engine::AudioSource* s = QFAudioManager::currentMusicSource();
        return s && s->clip() && s->isPlaying() ? s->clip()->name() : std::string();
    };
    ASSERT_EQ(tune(), "KitchenTune");

    h.rooms->BeginMinigameTransition({3, 1, -6}, 0.5f, "FeedBunnyGame");
    h.StepUntilActive("FeedBunnyGame");
    h.game.StepSeconds(1.0);
    EXPECT_EQ(tune(), "") << "the room's tune stops for the minigame";
    h.rooms->StartRoutine(h.rooms->ExitMinigame());
    h.StepUntilActive("Kitchen");
    h.game.StepSeconds(2.0);
    EXPECT_EQ(tune(), "KitchenTune");
    EXPECT_NEAR(QFAudioManager::currentMusicSource()->volume, 0.2f, 1e-4);
}

// Checks that lookups choose among the three copies by distance, and that they lead to the object
// within the chosen copy.
TEST(RoomManager, LookupsFindTheCopyNearTheScreenCentreAndItsObjects) {
    InKitchen h;
    h.game.Step();
    RoomIndex middle = h.rooms->GetRoomInstanceClosestToMiddleOfScreen();
    EXPECT_EQ(middle.index, 0);
    // The copies lie 20 units apart, so x 19 is 1 unit from the neighbour at 20 and 19 units from
    // the middle copy at 0.
    EXPECT_EQ(h.rooms->GetClosestRoom({19, 0, 0}), h.Room()->ActiveInstances()[2].instance->transform());
    HeroCharacterIdentifier* tolla = h.rooms->GetClosestHeroCharacter(HeroCharacterID::Tolla);
    ASSERT_NE(tolla, nullptr);
    EXPECT_EQ(tolla->gameObject(), h.InCopy(0, "Tolla"));
    // No Bunno lives in this kitchen, so callers have to expect null from this lookup.
    EXPECT_EQ(h.rooms->GetClosestHeroCharacter(HeroCharacterID::Bunno), nullptr);
    auto* lamp = h.InCopy(1, "Lamp")->GetComponent<InteractiveObject>();
    // The lamp of copy 1 goes in and its counterpart in the copy nearest the centre comes out, so
    // a caller may pass any copy's object.
    EXPECT_EQ(h.rooms->GetClosestInteractableObject(lamp)->gameObject(), h.InCopy(0, "Lamp"));

    // Two copies as far from the centre as each other: the earlier in the list.
    h.Room()->transform()->SetPosition({-10, 0, 0});
    EXPECT_EQ(h.rooms->GetRoomInstanceClosestToMiddleOfScreen().index, 0);
}

// The match is exact and case-sensitive, with a second spelling accepted for three of the rooms.
// Everything else falls back to the kitchen: "Playroom" and "PlayRoom" are found, but "playroom",
// "Overworld" and an empty text all give Kitchen.
TEST(RoomManager, TheRoomOfAMinigameComesFromItsExactRoomText) {
    struct Case {
        const char* text;
        RoomNames room;
    };
    for (Case c : {Case{"Kitchen", RoomNames::Kitchen}, Case{"Bathroom", RoomNames::Bathroom},
                   Case{"Craftroom", RoomNames::Craftroom}, Case{"FairyGarden", RoomNames::FairyGarden},
                   Case{"Fairygarden", RoomNames::FairyGarden}, Case{"MusicRoom", RoomNames::MusicRoom},
                   Case{"Musicroom", RoomNames::MusicRoom}, Case{"Playroom", RoomNames::Playroom},
                   Case{"PlayRoom", RoomNames::Playroom}, Case{"Bedroom", RoomNames::Bedroom},
                   Case{"playroom", RoomNames::Kitchen}, Case{"Overworld", RoomNames::Kitchen},
                   Case{"", RoomNames::Kitchen}})
        EXPECT_EQ(RoomManager::FindRoomFromMinigame(c.text), c.room) << c.text;
}
