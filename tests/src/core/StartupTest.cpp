/*
 * This test runs the real start-up hooks and then plays sounds through the audio manager they
 * create. It first checks the order of the hooks, then boots a game with them enabled, and finally
 * inspects the audio system's voices for clip, mixer group, volume and time. The log capture spans
 * the boot and the first second of play, so an error in either fails the test.
 */
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/app/StartupHooks.h"
#include "engine/base/Log.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFPlayerPrefs.h"

using namespace Quillforge;

// The game's own start-up: the hooks make the audio manager with the shipped mixer, and the shipped banks
// give sound effects and room music.
TEST(Startup, TheHooksStartTheAudioManagerAndTheShippedBanksPlay) {
    auto order = engine::StartupHooks::Order(engine::StartupPhase::BeforeSceneLoad);
    // Gives a hook's position in the order; a name that is not in the list gives the list's size.
    auto at = [&](const char* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_LT(at("QFPlayerPrefs.Init"), at("QFAudioManager.Init"));
    EXPECT_NE(std::find(order.begin(), order.end(), "PermissionManager.Init"), order.end());

    engine::testing::GameOptions o;
    // The option has to be set before the game is constructed from it.
    o.runStartupHooks = true;
    engine::LogCapture log;
    engine::testing::Game game(o);
    ASSERT_NE(QFAudioManager::Instance(), nullptr);
    EXPECT_TRUE(QFPlayerPrefs::configured());
    EXPECT_NE(engine::GameObject::Find("QFPermissionManager"), nullptr);
    EXPECT_NE(engine::GameObject::Find("CoroutineHelper"), nullptr);  // the orientation poll runs on it
    game.Step();

    for (const char* sound : {"Tap", "Pop", "Whoosh", "Boing", "Chime", "Drum", "Click", "Sparkle", "Success"})
        ASSERT_NE(QFAudioManager::Play(sound, "SFX_Common"), nullptr) << sound;
    // The last argument is the volume expected of the voice below. One second is then stepped, so
    // its play time should be close to 1.0.
    QFAudioManager::PlayMusic("Kitchen", "Music_Rooms", 0.5f, 0.2f);
    game.StepSeconds(1.0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    auto voices = engine::AudioSystem::Get().Voices();
    auto music = std::find_if(voices.begin(), voices.end(), [](auto& v) { return v.clip == "Music_Kitchen"; });
    ASSERT_NE(music, voices.end());
    EXPECT_EQ(music->group, "Master/Music");
    EXPECT_TRUE(music->loop);
    EXPECT_NEAR(music->volume, 0.2f, 1e-4);
    EXPECT_NEAR(music->time, 1.0, 0.05);
    EXPECT_GE(music->length, 4.0f);
    EXPECT_TRUE(coretest::Silent().Find(music->voice));
    QFAudioManager::Play("Chime", "SFX_Common");
    // The list is a copy taken at one moment, so it is fetched again to include the new sound. The
    // assignment invalidates the music iterator, which must not be used after this.
    voices = engine::AudioSystem::Get().Voices();
    EXPECT_TRUE(std::any_of(voices.begin(), voices.end(), [](auto& v) {
        // Only the start of the clip name is compared, so a clip with a suffix after Chime also
        // matches.
        return v.clip.rfind("Chime", 0) == 0 && v.group == "Master/SoundEffects" && v.volume > 0.5f;
    }));

    // Every room has its own loop.
    for (const char* room : {"Kitchen", "Bathroom", "Craftroom", "FairyGarden", "MusicRoom", "Playroom", "Bedroom",
                             "Overworld", "Minigame"}) {
        auto* entry = QFAudioManager::GetClip(room, "Music_Rooms");
        ASSERT_NE(entry, nullptr) << room;
        EXPECT_GE(entry->clip->length(), 4.0f) << room;
    }
}
