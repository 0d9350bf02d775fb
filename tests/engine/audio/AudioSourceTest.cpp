#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "AudioTestUtil.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/testing/Game.h"

using namespace engine;
using namespace audiotest;

namespace {
AudioSource* MakeSource(const char* name, std::shared_ptr<AudioClip> clip) {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
}
}  // namespace

TEST(AudioSource, PlaysOnRealTimeWithItsPitchAndStopsAtTheEnd) {
    engine::testing::Game game;
    auto* s = MakeSource("Pop", MakeClip("pop", 0.5));
    Time::SetTimeScale(0);  // the game's pause does not stop sounds
    s->pitch = 2.0f;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    ASSERT_NE(Silent().Find(s->GetInstanceID()), nullptr);  // started on the back end at once
    game.StepFrames(6, 0.02);
    EXPECT_NEAR(s->time(), 6 * 0.02 * 2, 1e-6);
    game.StepFrames(7, 0.02);  // 0.52 s of clip
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(Silent().Find(s->GetInstanceID()), nullptr);
    EXPECT_TRUE(AudioSystem::Get().Voices().empty());
    Time::SetTimeScale(1);
}

TEST(AudioSource, LoopsPausesAndUnpauseNeverRestartsAStoppedSource) {
    engine::testing::Game game;
    auto* s = MakeSource("Music", MakeClip("loop", 0.1));
    s->loop = true;
    s->Play();
    game.StepFrames(15, 0.01);  // 0.15 s into a 0.1 s loop
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.05, 1e-6);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    game.StepFrames(10, 0.01);
    EXPECT_NEAR(s->time(), 0.05, 1e-6);
    EXPECT_TRUE(Silent().Find(s->GetInstanceID())->paused);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(Silent().Find(s->GetInstanceID())->paused);
    s->Stop();
    s->UnPause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Silent().Find(s->GetInstanceID()), nullptr);
    const auto& calls = Silent().calls();
    int id = s->GetInstanceID();
    EXPECT_EQ(calls, (std::vector<std::string>{"start " + std::to_string(id) + " loop", "pause " + std::to_string(id),
                                               "resume " + std::to_string(id), "stop " + std::to_string(id)}));
}

TEST(AudioSource, PlayDelayedWaitsRealTimeAndCanBePausedMeanwhile) {
    engine::testing::Game game;
    auto* s = MakeSource("Later", MakeClip("later", 1.0));
    s->PlayDelayed(0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->state(), AudioSource::State::Scheduled);
    EXPECT_EQ(Silent().startCount(), 0);
    game.StepFrames(5, 0.01);
    s->Pause();
    game.StepFrames(20, 0.01);
    EXPECT_EQ(Silent().startCount(), 0);
    s->UnPause();
    game.StepFrames(4, 0.01);
    EXPECT_EQ(s->state(), AudioSource::State::Scheduled);
    game.StepFrames(2, 0.01);
    EXPECT_EQ(s->state(), AudioSource::State::Playing);
    EXPECT_EQ(Silent().startCount(), 1);
}

TEST(AudioSource, DisablingStopsAndDestroyingForgetsTheSource) {
    engine::testing::Game game;
    auto* a = MakeSource("A", MakeClip("a", 1.0));
    auto* b = MakeSource("B", MakeClip("b", 1.0));
    a->Play();
    b->Play();
    a->SetEnabled(false);
    EXPECT_FALSE(a->isPlaying());
    LogCapture log;
    a->Play();  // a disabled source cannot play
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(log.Contains("disabled"));
    Destroy(b->gameObject());
    game.Step();
    EXPECT_TRUE(Silent().voices().empty());
    EXPECT_EQ(AudioSystem::Get().sourceCount(), 0);
}

TEST(AudioSource, SetTimeSeeksAndSetsTheNextStart) {
    engine::testing::Game game;
    auto* s = MakeSource("S", MakeClip("s", 1.0));
    s->SetTime(0.25f);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    EXPECT_DOUBLE_EQ(Silent().Find(s->GetInstanceID())->startPosition, 0.25);
    s->SetTime(0.75f);
    EXPECT_DOUBLE_EQ(Silent().Find(s->GetInstanceID())->startPosition, 0.75);
    s->SetTime(5.0f);  // clamped to the clip
    EXPECT_FLOAT_EQ(s->time(), 1.0f);
    s->Stop();
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST(AudioSystem, GroupLevelsAndDistanceReachTheBackEndAtTheEndOfTheFrame) {
    engine::testing::Game game;
    AudioMixer* mixer = MakeMixer();
    auto* s = MakeSource("Chime", MakeClip("chime", 5.0));
    s->SetOutputAudioMixerGroup(mixer->FindGroup("UI"));
    s->volume = 0.5f;
    s->Play();
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", -6.0f));
    ASSERT_TRUE(mixer->SetFloat("SfxPitch", 1.5f));
    ASSERT_TRUE(mixer->SetFloat("SfxLowpass", 800.0f));
    ASSERT_TRUE(mixer->SetFloat("UiHighpass", 300.0f));
    game.Step();
    const float gain = 0.5f * std::pow(10.0f, -6.0f / 20.0f);
    auto voices = AudioSystem::Get().Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].group, "Master/SoundEffects/UI");
    EXPECT_NEAR(voices[0].volume, gain, 1e-5);
    EXPECT_FLOAT_EQ(voices[0].pitch, 1.5f);
    auto* v = Silent().Find(s->GetInstanceID());
    EXPECT_NEAR(v->params.gain, gain, 1e-5);
    EXPECT_FLOAT_EQ(v->params.lowpassHz, 800.0f);
    EXPECT_FLOAT_EQ(v->params.highpassHz, 300.0f);

    mixer->SetFloat("SfxVolume", -80.0f);  // silence for the group and its children
    game.Step();
    EXPECT_EQ(Silent().Find(s->GetInstanceID())->params.gain, 0.0f);
    mixer->SetFloat("SfxVolume", 0.0f);

    // Distance: logarithmic from the listener beyond minDistance.
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    s->spatialBlend = 1.0f;
    s->minDistance = 2.0f;
    s->transform()->SetPosition({8, 0, 0});
    game.Step();
    EXPECT_NEAR(Silent().Find(s->GetInstanceID())->params.gain, gain * 0.25f, 1e-5);
    s->rolloffMode = AudioRolloffMode::Linear;
    s->maxDistance = 14.0f;
    game.Step();
    EXPECT_NEAR(Silent().Find(s->GetInstanceID())->params.gain, gain * 0.5f, 1e-5);
    s->mute = true;
    game.Step();
    EXPECT_EQ(AudioSystem::Get().Voices()[0].volume, 0.0f);
}

TEST(AudioSystem, AWindowedRunWithoutADeviceFallsBackToSilentWithOneLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        AppOptions o;
        o.headless = false;
        o.loadFirstScene = false;
        o.runStartupHooks = false;
        Application app(o);
        EXPECT_EQ(AudioSystem::Get().backend().Name(), "silent");
        auto* s = GameObject::Create("S")->AddComponent<AudioSource>();
        s->SetClip(MakeClip("x", 0.2));
        s->Play();
        app.Step();
        EXPECT_EQ(AudioSystem::Get().Voices().size(), 1u);
    }
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Count("audio device could not be opened"), 1);
}

TEST(AudioSystem, TheSdlMixerBackEndPlaysOnTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = SdlAudioBackend::Open(error);
    ::unsetenv("SDL_AUDIODRIVER");
    if (!backend) GTEST_SKIP() << "no dummy audio driver: " << error;
    auto a = MakeClip("a", 0.3), b = MakeClip("b", 0.3);
    VoiceParams p;
    p.pitch = 1.7f;
    p.lowpassHz = 900;
    p.highpassHz = 120;
    backend->Start(1, *a, 0.0, true, p);
    backend->Start(2, *b, 0.1, false, VoiceParams{});
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    p.gain = 0.003f;
    backend->SetParams(1, p);
    backend->Pause(2);
    backend->Seek(1, 0.2);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    backend->Resume(2);
    backend->Stop(1);
    backend->Start(3, *a, 0.0, false, VoiceParams{});  // reuses the freed channel
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    backend.reset();  // closes the device with a voice still playing
    SUCCEED();
}
