/*
 * Drives the audio manager through its static interface and checks the outcome on the sources, the
 * mixer levels, the saved settings and the silent output's voices. Init comes first in each test,
 * because it creates the persistent object that owns the sources. A sound is looked up in a bank
 * by group name, passes the repeat guard and goes to a free source or a new one. Pausing takes a
 * source out of the pool until it is resumed or stopped. Loudness has two layers, the source's own
 * volume and the mixer level of its group, and the tests check them separately.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "src/core/QFAudioItem.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFPlayerPrefs.h"

using namespace Quillforge;
using engine::AudioSource;
using coretest::Silent;

namespace {

// Registers the bank as JSON text under "Audio/", while the tests ask for it as "TestBank". The
// second group named Pop is empty, so a lookup that took the last match would find no clip. The
// 0.3 s tones end within a short step, while Long, at 3 s, is still playing.
void TestBank() {
    engine::Resources::LoadAssetFromText("Audio/TestBank", R"({"type": "QFAudioBank", "groups": [
      {"name": "Pop", "clips": [{"clip": {"name": "PopA", "type": "tone", "duration": 0.3}, "volume": 0.5}]},
      {"name": "Two", "clips": [{"clip": {"name": "TwoA", "type": "tone", "duration": 0.3}},
                                {"clip": {"name": "TwoB", "type": "tone", "freq": 660, "duration": 0.3}}]},
      {"name": "Pop", "clips": []},
      {"name": "Empty", "clips": []},
      {"name": "Long", "clips": [{"clip": {"name": "LongA", "type": "tone", "duration": 3}}]}]})");
}

float MixerDb(const char* name) {
    // Starts at 1, a level no test expects, so a read that leaves it untouched cannot pass for 0
    // or -80.
    float v = 1;
    QFAudioManager::audioMixer()->GetFloat(name, v);
    return v;
}

}  // namespace

TEST(QFAudioManager, InitMakesThePersistentObjectWithTheMixerAndTwoMusicChannels) {
    engine::testing::Game game;
    engine::LogCapture log;
    QFAudioManager::Init();
    // The second call must change nothing: the creation line is counted once below.
    QFAudioManager::Init();
    ASSERT_NE(QFAudioManager::Instance(), nullptr);
    EXPECT_EQ(log.Count("QFAudioManager created"), 1);
    EXPECT_TRUE(QFPlayerPrefs::configured());
    auto* go = QFAudioManager::Instance()->gameObject();
    EXPECT_EQ(go->name, "QFAudioManager");
    EXPECT_EQ(go->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(QFAudioManager::musicChannel1()->outputAudioMixerGroup()->path(), "Master/Music");
    EXPECT_EQ(QFAudioManager::currentMusicSource(), QFAudioManager::musicChannel1());
    EXPECT_EQ(QFAudioManager::soundEffectsMixerGroup()->path(), "Master/SoundEffects");
    EXPECT_EQ(MixerDb("MusicVolume"), -80.0f);  // levels are applied when the component starts
    game.Step();
    EXPECT_EQ(MixerDb("MusicVolume"), 0.0f);
    EXPECT_EQ(MixerDb("SoundEffectsVolume"), 0.0f);
    EXPECT_EQ(MixerDb("MasterVolume"), 0.0f);
    // Half volume is 20 * log10(0.5), about -6.02 dB. Zero has no finite logarithm, so it is
    // mapped to the floor of -80 dB instead.
    EXPECT_FLOAT_EQ(QFAudioManager::DeciblesForPercentage(0.5f), 20 * std::log10(0.5f));
    EXPECT_EQ(QFAudioManager::DeciblesForPercentage(0), -80.0f);
}

TEST(QFAudioManager, SwitchedOffSettingsMuteTheGroupsAtTheNextStartUp) {
    // Two runs share one data directory. The first Game must be gone before the second is built,
    // so that the second knows the settings only from the saved file.
    std::string dir;
    engine::testing::GameOptions o;
    std::string t = "/tmp/qfaudio-XXXXXX";
    // mkdtemp writes the final name over the X characters in place, so it needs a writable buffer
    // and not the literal.
    o.dataDir = dir = mkdtemp(t.data());
    {
        engine::testing::Game game(o);
        QFAudioManager::Init();
        game.Step();
        // Each setter saves as soon as its value changes (the game may be killed right now), so each is
        // read from disk before the next setter could save for it.
        auto onDisk = [] { return engine::PrefsStore(engine::PlayerPrefs::Store().filePath()); };
        QFAudioManager::SetMusicEnabled(false);
        EXPECT_EQ(onDisk().GetInt("QF_MusicEnabled", 9), 0);
        QFAudioManager::SetSoundEffectsVolume(0.25f);
        EXPECT_FLOAT_EQ(static_cast<float>(onDisk().GetFloat("QF_SoundEffectsCurrentVolume")), 0.25f);
        QFAudioManager::SetMusicVolume(0.5f);
        EXPECT_FLOAT_EQ(static_cast<float>(onDisk().GetFloat("QF_MusicCurrentVolume")), 0.5f);
        EXPECT_EQ(MixerDb("MusicVolume"), -80.0f) << "music is off: the new level waits";
        EXPECT_EQ(MixerDb("MusicVolume"), -80.0f);
        // Effects are still on, so their new level applies at once: 0.25 is about -12.04 dB.
        EXPECT_NEAR(MixerDb("SoundEffectsVolume"), QFAudioManager::DeciblesForPercentage(0.25f), 1e-4);
    }
    {
        engine::testing::Game game(o);
        QFAudioManager::Init();
        game.Step();
        EXPECT_FALSE(QFAudioManager::MusicEnabled());
        EXPECT_EQ(MixerDb("MusicVolume"), -80.0f);
        EXPECT_NEAR(MixerDb("SoundEffectsVolume"), QFAudioManager::DeciblesForPercentage(0.25f), 1e-4);
        // Switching music on applies the 0.5 saved by the first run while music was off, about
        // -6.02 dB.
        QFAudioManager::SetMusicEnabled(true);
        EXPECT_NEAR(MixerDb("MusicVolume"), QFAudioManager::DeciblesForPercentage(0.5f), 1e-4);
        // A new level is applied at once while music is on, and resumes paused music.
        QFAudioManager::PlayMusic(coretest::Clip("Tune", 30), 0, 0.8f, true, QFAudioManager::FadeTypes::CrossFade);
        game.StepFrames(2);
        QFAudioManager::PauseMusic();
        // Moves the mixer group to about -13.98 dB and leaves the source's own volume at the 0.8
        // given to PlayMusic.
        QFAudioManager::SetMusicVolume(0.2f);
        EXPECT_NEAR(MixerDb("MusicVolume"), QFAudioManager::DeciblesForPercentage(0.2f), 1e-4);
        EXPECT_TRUE(QFAudioManager::currentMusicSource()->isPlaying());
        EXPECT_FLOAT_EQ(QFAudioManager::currentMusicSource()->volume, 0.8f);
    }
    std::filesystem::remove_all(dir);
}

TEST(QFAudioManager, TheRepeatGuardRefusesTheSameClipWithinATenthOfASecond) {
    engine::testing::Game game;
    QFAudioManager::Init();
    TestBank();
    AudioSource* first = QFAudioManager::Play("Pop", "TestBank");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->volume, 0.5f);  // the entry's factor
    EXPECT_EQ(first->outputAudioMixerGroup()->path(), "Master/SoundEffects");
    game.StepFrames(3, 0.03);  // 0.09 s of real time
    EXPECT_EQ(QFAudioManager::Play("Pop", "TestBank"), nullptr);
    // Now 0.11 s after the first play, past the limit. The call refused at 0.09 s must not have
    // restarted the clock, or only 0.02 s would have passed and this one would fail too.
    game.Step(0.02);
    EXPECT_NE(QFAudioManager::Play("Pop", "TestBank"), nullptr);
    EXPECT_NE(QFAudioManager::Play("Pop", "TestBank", false, 1, -1), nullptr);  // a negative guard never refuses
    QFAudioItem item{"Pop", "TestBank"};
    EXPECT_NE(item.Play(), nullptr);  // the item's guard is off

    // Within a group of two clips, a different draw plays.
    int played = 0;
    // No time passes between these calls, so each of the two clips is accepted once and refused
    // from then on, giving 2. A guard kept per group would give 1. With even, independent draws,
    // the chance that 20 of them miss one clip is about 1 in 524,000.
    for (int i = 0; i < 20; ++i) played += QFAudioManager::Play("Two", "TestBank") != nullptr;
    EXPECT_EQ(played, 2);
}

TEST(QFAudioManager, MissingSoundsAreLoggedAndNothingPlays) {
    engine::testing::Game game;
    QFAudioManager::Init();
    TestBank();
    engine::LogCapture log;
    // An empty name stands for no sound and stays silent in the log, whereas the unknown names
    // below each leave a line.
    EXPECT_EQ(QFAudioManager::Play("", "TestBank"), nullptr);
    EXPECT_EQ(QFAudioManager::Play("Pop", ""), nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(QFAudioManager::Play("Nope", "TestBank"), nullptr);
    // A group that exists but has no clips is reported just like a missing one.
    EXPECT_EQ(QFAudioManager::Play("Empty", "TestBank"), nullptr);
    EXPECT_EQ(QFAudioManager::Play("Pop", "NoSuchBank"), nullptr);
    EXPECT_TRUE(log.Contains("Nope does not exist in TestBank"));
    EXPECT_TRUE(log.Contains("Empty does not exist in TestBank"));
    EXPECT_TRUE(log.Contains("Pop does not exist in NoSuchBank"));
    EXPECT_EQ(QFAudioManager::GetClip("Pop", "TestBank")->clip->name(), "PopA");  // the first group of the name
}

TEST(QFAudioManager, EightSoundsMakeEightSourcesAndTheNinthReusesTheFirst) {
    engine::testing::Game game;
    QFAudioManager::Init();
    std::vector<AudioSource*> used;
    // All eight start within the same frame, so none has finished and each needs a source of its
    // own.
    for (int i = 0; i < 8; ++i) used.push_back(QFAudioManager::Play(coretest::Clip("c" + std::to_string(i), 0.2)));
    auto children = QFAudioManager::Instance()->transform()->children();
    ASSERT_EQ(children.size(), 8u);
    for (auto* c : children) EXPECT_EQ(c->gameObject()->name, "AudioSource");
    EXPECT_EQ(Silent().voices().size(), 8u);
    // Longer than the 0.2 s clips, so all sources are free again; the ninth sound takes the first
    // of them and the child count stays at 8.
    game.StepSeconds(0.3);
    EXPECT_TRUE(Silent().voices().empty());
    EXPECT_EQ(QFAudioManager::Play(coretest::Clip("ninth", 0.2)), used[0]);
    EXPECT_EQ(QFAudioManager::Instance()->transform()->childCount(), 8);
}

TEST(QFAudioManager, FadesFollowRealTimeAndTheLastOneWins) {
    engine::testing::Game game;
    QFAudioManager::Init();
    AudioSource* s = QFAudioManager::Play(coretest::Clip("long", 10), true);
    game.Step();
    // Stops scaled time, so a fade that followed it would never move.
    engine::Time::SetTimeScale(0);
    QFAudioExtensions::FadeTo(s, 0.0f, 1.0f, AfterFadeAction::Stop);
    EXPECT_NEAR(s->volume, 1.0f - 1.0f / 60, 1e-4);  // the first step runs inside the call
    // With the step made inside the call this makes 30 of 60 steps, so half of the way from 1 to
    // 0.
    game.StepFrames(29);
    EXPECT_NEAR(s->volume, 0.5f, 1e-3);  // linear over real time, also at time scale 0
    // Thirty steps lead to zero, the next frame runs the stop, and one frame is to spare.
    game.StepFrames(32);  // the end, and the action one frame after the last step
    EXPECT_EQ(s->volume, 0.0f);
    EXPECT_FALSE(s->isPlaying());
    engine::Time::SetTimeScale(1);

    s->volume = 1;
    s->Play();
    QFAudioExtensions::FadeTo(s, 0.2f, 0.5f, AfterFadeAction::Stop);
    // If the first fade were still running, its Stop would have silenced the source by the time of
    // the check, one second later.
    QFAudioExtensions::FadeTo(s, 0.8f, 0.5f, AfterFadeAction::Nothing);  // replaces the first
    game.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(s->volume, 0.8f);
    EXPECT_TRUE(s->isPlaying());
    // A fade without duration sets the volume and runs its action inside the call, so both are
    // checked with no frame in between.
    QFAudioExtensions::FadeTo(s, 0.3f, 0, AfterFadeAction::Pause);  // time 0: done before returning
    EXPECT_FLOAT_EQ(s->volume, 0.3f);
    EXPECT_EQ(s->state(), AudioSource::State::Paused);

    auto fade = QFAudioExtensions::FadeTo(s, 1.0f, 1.0f);
    EXPECT_TRUE(QFAudioExtensions::IsFading(s));
    engine::Destroy(s->gameObject());
    game.StepFrames(3);  // the fade of a destroyed source changes nothing and ends
    EXPECT_FALSE(fade.IsRunning());
}

TEST(QFAudioManager, PausingResumingAndStoppingSounds) {
    engine::testing::Game game;
    QFAudioManager::Init();
    TestBank();
    // Loops, so that it is still there to be paused, resumed and stopped through the whole test;
    // the volume 0.7 is what each resume must bring back.
    AudioSource* loopSrc = QFAudioManager::Play("Long", "TestBank", true, 0.7f);
    engine::RoutineHandle delayed = QFAudioManager::PlayDelayed("Pop", "TestBank", 0.5f);
    EXPECT_TRUE(delayed.IsRunning());
    QFAudioManager::PauseAll();
    EXPECT_TRUE(QFAudioManager::allSfxPaused());
    EXPECT_EQ(loopSrc->state(), AudioSource::State::Paused);
    EXPECT_EQ(QFAudioManager::Play("Two", "TestBank"), nullptr);  // by name while paused: nothing
    // Passes the 0.5 s delay while everything is paused: a delayed play already under way is not
    // held back, though a new play by name is refused.
    game.StepSeconds(0.6);
    ASSERT_EQ(Silent().voices().size(), 2u);  // the delayed play still came (paused loop + Pop)
    // Playback restarts at once but the volume fades in over 0.5 s, so 0.7 is checked only after
    // 0.6 s.
    QFAudioManager::ResumeAll(0.5f);
    EXPECT_TRUE(loopSrc->isPlaying());
    game.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(loopSrc->volume, 0.7f);
    EXPECT_FALSE(QFAudioManager::allSfxPaused());

    // Switching effects off leaves a loop playing, muted by the mixer.
    QFAudioManager::SetSoundEffectsEnabled(false);
    game.Step();
    EXPECT_TRUE(loopSrc->isPlaying());
    // StateOf gives the volume that reaches the output, with the mixer counted in. A frame is
    // stepped before each reading so that the switch has reached the output.
    EXPECT_EQ(engine::AudioSystem::Get().StateOf(*loopSrc).volume, 0.0f);
    QFAudioManager::SetSoundEffectsEnabled(true);
    game.Step();
    EXPECT_NEAR(engine::AudioSystem::Get().StateOf(*loopSrc).volume, 0.7f, 1e-5);

    // Losing focus pauses everything; getting it back resumes.
    engine::Application::SetFocus(false);
    EXPECT_EQ(loopSrc->state(), AudioSource::State::Paused);
    engine::Application::SetFocus(true);
    EXPECT_TRUE(loopSrc->isPlaying());

    QFAudioManager::PauseAll();
    // Fetches the pool anew on each call, because pausing and stopping change which sources are in
    // it.
    auto inPool = [](AudioSource* src) {
        std::vector<AudioSource*> pool = QFAudioManager::audioSources();
        return std::count(pool.begin(), pool.end(), src);
    };
    EXPECT_EQ(inPool(loopSrc), 0) << "a paused source is out of the pool";
    // The loop is paused and therefore outside the pool, so the stop must also reach the paused
    // sources and empty their list.
    QFAudioManager::StopAll();
    game.Step();
    EXPECT_EQ(loopSrc->state(), AudioSource::State::Stopped);
    EXPECT_TRUE(QFAudioManager::pausedSources().empty());
    EXPECT_EQ(inPool(loopSrc), 1) << "the stop hands it back";
    EXPECT_TRUE(QFAudioManager::allSfxPaused());  // until the next resume
    // The guard of -1 rules out a refusal for repetition, so the null comes from the pause that is
    // still in force.
    EXPECT_EQ(QFAudioManager::Play("Pop", "TestBank", false, 1, -1), nullptr);
}

TEST(QFAudioManager, Play3DPlacesTheSourceAndBanksUnload) {
    engine::testing::Game game;
    QFAudioManager::Init();
    TestBank();
    AudioSource* s = QFAudioManager::Play3D("Pop", "TestBank", {3, 4, 0});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->spatialBlend, 1.0f);
    EXPECT_EQ(s->transform()->position(), (engine::Vector3{3, 4, 0}));
    EXPECT_EQ(s->maxDistance, 25.0f);
    EXPECT_FLOAT_EQ(s->volume, 1.0f);  // the entry's factor is not applied in 3D
    // Keeps a handle to the clip, so its loaded state can still be read when the source has moved
    // on to another clip.
    auto pop = s->clip();
    // Unloading spares clips in use, so the 0.3 s pop must have ended before its clip counts as
    // unused.
    game.StepSeconds(0.4);  // the pop has ended
    QFAudioManager::UnloadUnusedAudio();
    EXPECT_FALSE(pop->loaded());
    AudioSource* p = QFAudioManager::Play("Long", "TestBank");
    // Since this is the source last used in 3D, its blend and position have to be reset, or the
    // new sound would come from (3,4,0).
    ASSERT_EQ(p, s) << "the finished source is reused";
    EXPECT_EQ(p->spatialBlend, 0.0f) << "and goes back to 2D";
    EXPECT_EQ(p->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_TRUE(p->clip()->loaded());
    // Taken before the bank is unloaded, so there is still a clip to question afterwards.
    auto clip = QFAudioManager::GetClip("Two", "TestBank")->clip;
    QFAudioManager::UnloadBank("TestBank");
    EXPECT_FALSE(clip->loaded());
}
