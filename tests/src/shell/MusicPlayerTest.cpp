#include <gtest/gtest.h>

#include "TapChainsTestUtil.h"
#include "engine/fx/ParticleSystem.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/music/Radio.h"
#include "src/shell/music/RecordPlayer.h"
#include "src/shell/rooms/Room.h"

using namespace tapchains;
using nookery::Radio;
using nookery::RecordPlayer;
using nookery::Room;
using Quillforge::QFAudioManager;

namespace {

std::string CurrentMusic() {
    engine::AudioSource* s = QFAudioManager::currentMusicSource();
    return s && s->clip() && s->isPlaying() ? s->clip()->name() : "";
}

// A tap on the radio or the record player of the middle copy.
void TapRadio(engine::InputSimulator& input) { input.Tap(ScreenOf(engine::Vector3{-3, 0, 0})); }
void TapRecordPlayer(engine::InputSimulator& input) { input.Tap(ScreenOf(engine::Vector3{3, 0, 0})); }

// A music room as a strip of copies (16 units wide) with its own background tune; `props` are children
// of the copy (id 2), each starting with a comma.
std::string MusicRoom(const std::string& props) {
    return RoomScene(R"(,
      {"id": 1, "name": "Room", "components": [{"type": "Room", "roomName": "MusicRoom",
         "backgroundClip": {"name": "RoomTune", "loop": true, "type": "tone", "freq": 220, "duration": 2}}]},
      {"id": 2, "name": "MusicRoomCopy", "parent": 1, "components": [{"type": "RoomPoolable", "Background": 3}]},
      {"id": 3, "name": "Background", "parent": 2, "components": [{"type": "SpriteRenderer", "sprite": "Playground_Floor"}]})" +
                     props, /*worldClicks*/ true);
}

std::string Notes(int parent) {
    return R"(, {"name": "Notes", "parent": )" + std::to_string(parent) + R"(, "components": [
        {"type": "ParticleSystem", "main": {"duration": 1, "looping": true, "playOnAwake": false},
         "emission": {"rateOverTime": 4}}]})";
}

std::string RadioProp(bool on) {
    return R"(, {"id": 10, "name": "Radio", "parent": 2, "position": [-3, 0, 0], "components": [
        {"type": "BoxCollider", "size": [1.4, 1]}, {"type": "Radio", "clip": "Radio_Tune_Sunny", "isOn": )" +
           std::string(on ? "true" : "false") + "}]}" + Notes(10);
}

const char* kRecordPlayer = R"(, {"id": 20, "name": "RecordPlayer", "parent": 2, "position": [3, 0, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "Playground_Crate"}, {"type": "BoxCollider", "size": [1.6, 1]},
    {"type": "RecordPlayer", "clips": [null, "Record_Waltz", "Record_March"],
     "visuals": ["Playground_Crate", "Playground_Ball", "Playground_Block"]}]})";

template <class T>
std::vector<T*> Versions(engine::testing::Game& game) {
    return game.FindAll<T>();
}

bool AllNotes(const std::vector<Radio*>& radios, bool playing) {
    for (Radio* r : radios)
        if (!r->musicParticleSystem || r->musicParticleSystem->isPlaying() != playing) return false;
    return true;
}

}  // namespace

// One tap switches the radio in every copy; its tune replaces the room's, and the room's comes back
// when it is switched off.
TEST(Radio, SwitchesEveryCopyAndHandsTheMusicBack) {
    engine::testing::Game game(WithHooks());
    game.LoadSceneFromText("MusicRoom", MusicRoom(RadioProp(false)));
    game.StepSeconds(1.5);
    Room* room = game.Find<Room>();
    auto radios = Versions<Radio>(game);
    ASSERT_EQ(radios.size(), 3u);
    EXPECT_EQ(room->musicPlayers.size(), 3u);
    EXPECT_EQ(CurrentMusic(), "RoomTune");

    engine::InputSimulator input;
    TapRadio(input);
    game.StepSeconds(1.5);
    for (Radio* r : radios) EXPECT_TRUE(r->IsOn());
    EXPECT_TRUE(AllNotes(radios, true));
    EXPECT_EQ(CurrentMusic(), "Radio_Tune_Sunny");
    EXPECT_NEAR(QFAudioManager::currentMusicSource()->volume, 1.0f, 1e-3);

    TapRadio(input);
    game.StepSeconds(1.5);
    for (Radio* r : radios) EXPECT_FALSE(r->IsOn());
    EXPECT_TRUE(AllNotes(radios, false));
    EXPECT_EQ(CurrentMusic(), "RoomTune");
    EXPECT_NEAR(QFAudioManager::currentMusicSource()->volume, 0.2f, 1e-3);

    // Copies made and dropped by scrolling join and leave the registry.
    for (int i = 0; i < 3; ++i) {
        room->transform()->SetPosition(room->transform()->position() + engine::Vector3{-16, 0, 0});
        room->OnMoveRoom();
        game.Step();
    }
    EXPECT_EQ(room->musicPlayers.size(), 3u);
    for (auto& p : room->musicPlayers) EXPECT_TRUE(p);
}

// Records cycle off -> 1 -> 2 -> off; a record player tapped while a radio plays switches the radio off.
TEST(RecordPlayer, CyclesItsRecordsAndStopsTheRadio) {
    engine::testing::Game game(WithHooks());
    game.LoadSceneFromText("MusicRoom", MusicRoom(RadioProp(false) + kRecordPlayer));
    game.StepSeconds(1.5);
    auto radios = Versions<Radio>(game);
    auto players = Versions<RecordPlayer>(game);
    ASSERT_EQ(players.size(), 3u);
    engine::InputSimulator input;
    TapRadio(input);
    game.StepSeconds(1.5);
    ASSERT_EQ(CurrentMusic(), "Radio_Tune_Sunny");

    struct Expect {
        int index;
        const char* music;
        const char* sprite;
    } steps[] = {{1, "Record_Waltz", "Playground_Ball"},
                 {2, "Record_March", "Playground_Block"},
                 {0, "RoomTune", "Playground_Crate"}};
    for (const Expect& e : steps) {
        TapRecordPlayer(input);
        game.StepSeconds(1.5);
        for (RecordPlayer* p : players) {
            EXPECT_EQ(p->index, e.index);
            EXPECT_EQ(p->spriteRenderer->sprite->name(), e.sprite);
        }
        for (Radio* r : radios) EXPECT_FALSE(r->IsOn());
        EXPECT_EQ(CurrentMusic(), e.music) << "record " << e.index;
    }
}

// A room whose radio is on in the scene starts with the radio's tune, never the room's, and its notes.
TEST(Radio, OnInTheSceneStartsWithItsTune) {
    engine::testing::Game game(WithHooks());
    game.LoadSceneFromText("MusicRoom", MusicRoom(RadioProp(true)));
    game.StepSeconds(1.5);
    EXPECT_EQ(CurrentMusic(), "Radio_Tune_Sunny");
    game.StepSeconds(2);
    EXPECT_TRUE(AllNotes(Versions<Radio>(game), true));

    // The room restarting its music (after a minigame) keeps the radio and brings its notes back.
    auto radios = Versions<Radio>(game);
    for (Radio* r : radios) r->musicParticleSystem->Stop();
    game.Find<Room>()->PlayMusic();
    game.StepSeconds(3.5);
    EXPECT_EQ(CurrentMusic(), "Radio_Tune_Sunny");
    EXPECT_TRUE(AllNotes(radios, true));

    // Switched off before the notes were due: they stay off.
    game.Find<Room>()->PlayMusic();
    game.StepSeconds(1);
    engine::InputSimulator input;
    TapRadio(input);
    game.StepSeconds(3);
    EXPECT_TRUE(AllNotes(radios, false));
    EXPECT_EQ(CurrentMusic(), "RoomTune");
}
