/*
 * Tests playback from AudioSource through AudioSystem to the back end. Most tests run in a Game
 * with the silent back end, step frames of a fixed length and compare the source's own state with
 * the voices and calls that back end recorded. The last two involve SDL: one forces the device to
 * fail and expects the silent fallback, the other plays through SDL_mixer's dummy driver and
 * measures the final mix. That last test waits in real time, since the device pulls audio on its
 * own thread.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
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
// The returned pointer is borrowed: the component belongs to its GameObject and goes when that is
// destroyed.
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
    // Position advances by real time times pitch: 6 * 0.02 * 2 = 0.24 s of clip.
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
    // The position wraps at the clip's end: 0.15 - 0.1 = 0.05 s.
    EXPECT_NEAR(s->time(), 0.05, 1e-6);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    game.StepFrames(10, 0.01);
    EXPECT_NEAR(s->time(), 0.05, 1e-6);
    // A paused voice stays on the back end with a flag set, unlike a stopped one, which is gone.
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
    // Comparing the whole list shows that wrapping round caused no second start and that the
    // UnPause after Stop sent nothing.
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
    // The delay has used 0.05 s before the pause and nothing during it, so these frames bring it
    // to 0.09 s, just short of 0.1. The next two reach 0.11 s and start the voice. Neither check
    // falls on 0.10 itself, where rounding could decide.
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
    // The destroyed object is checked only after a frame has passed.
    game.Step();
    EXPECT_TRUE(Silent().voices().empty());
    // "A" still exists but is disabled, so the count does not include it.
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
    // A seek during playback reaches the back end, where it shows as the voice's new
    // startPosition.
    EXPECT_DOUBLE_EQ(Silent().Find(s->GetInstanceID())->startPosition, 0.75);
    s->SetTime(5.0f);  // clamped to the clip
    EXPECT_FLOAT_EQ(s->time(), 1.0f);
    // Stop also drops the position, so the next Play begins at 0 and not at the last SetTime.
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
    // The source's volume times Master's -6 dB: 0.5 * 0.501 is about 0.251. The pitch and lowpass
    // set on SoundEffects also apply to its child UI.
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
    // With the listener at the origin the distance is 8, so the logarithmic factor is minDistance
    // / distance = 2 / 8 = 0.25.
    game.Step();
    EXPECT_NEAR(Silent().Find(s->GetInstanceID())->params.gain, gain * 0.25f, 1e-5);
    s->rolloffMode = AudioRolloffMode::Linear;
    s->maxDistance = 14.0f;
    // Linear falls from 1 at minDistance to 0 at maxDistance: (14 - 8) / (14 - 2) = 0.5.
    game.Step();
    EXPECT_NEAR(Silent().Find(s->GetInstanceID())->params.gain, gain * 0.5f, 1e-5);
    s->mute = true;
    game.Step();
    // A muted source keeps its voice, at volume 0.
    EXPECT_EQ(AudioSystem::Get().Voices()[0].volume, 0.0f);
}

TEST(AudioSystem, AWindowedRunWithoutADeviceFallsBackToSilentWithOneLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        // The inner block ends the application before the variable is unset and the log counted,
        // so shutdown is covered too.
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

namespace {
// What the device is handed: SDL_mixer's final mix, tapped after every channel and effect has run.
struct MixTap {
    // Atomic because Take runs on SDL's audio thread while the test thread reads and resets these.
    std::atomic<int> peak{0};
    std::atomic<long> buffers{0};
    static void Take(void* self, Uint8* stream, int len) {
        auto* tap = static_cast<MixTap*>(self);
        const auto* samples = reinterpret_cast<const int16_t*>(stream);
        int peak = 0;
        // len is in bytes and the output is read as 16-bit samples, hence the halving. Widening to
        // int first keeps abs(-32768) in range.
        for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        int old = tap->peak.load();
        // Raises the stored peak without a lock. A failed exchange reloads old, so the loop
        // retries if PeakOver has just reset the peak and stops once the stored value is as large.
        while (peak > old && !tap->peak.compare_exchange_weak(old, peak)) {
        }
        ++tap->buffers;
    }
    // The loudest sample of the mixes handed over while `ms` milliseconds pass, once the device has taken
    // up what was set (a buffer is about 23 ms).
    int PeakOver(int ms) {
        // About three buffers pass before the reset, so mixes made with the previous settings do
        // not count.
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        peak = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return peak;
    }
};
}  // namespace

TEST(AudioSystem, TheSdlMixerBackEndPlaysOnTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = SdlAudioBackend::Open(error);
    ::unsetenv("SDL_AUDIODRIVER");
    if (!backend) GTEST_SKIP() << "no dummy audio driver: " << error;
    MixTap tap;
    Mix_SetPostMix(&MixTap::Take, &tap);
    auto square = MakeClip("a", 0.3), shortClip = MakeClip("b", 0.15);  // +-1000
    EXPECT_EQ(tap.PeakOver(60), 0) << "silence before anything plays";

    VoiceParams p;
    backend->Start(1, *square, 0.0, true, p);
    EXPECT_NEAR(tap.PeakOver(60), 1000, 60) << "the clip at full gain";
    p.gain = 0.1f;
    backend->SetParams(1, p);
    // Amplitude 1000 times gain 0.1 is 100.
    EXPECT_NEAR(tap.PeakOver(60), 100, 20) << "the voice's gain";
    backend->Pause(1);
    EXPECT_EQ(tap.PeakOver(60), 0) << "paused";
    backend->Resume(1);
    EXPECT_GT(tap.PeakOver(60), 50) << "resumed";
    backend->Stop(1);
    EXPECT_EQ(tap.PeakOver(60), 0) << "stopped";

    // PeakOver does not fit here: its 80 ms of settling and 60 ms of listening would use up nearly
    // all of the 150 ms clip.
    tap.peak = 0;
    backend->Start(2, *shortClip, 0.0, false, VoiceParams{});  // reuses the freed channel
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_GT(tap.peak.load(), 500);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(tap.PeakOver(60), 0) << "a clip that does not loop ends by itself";
    // Shows that the device really kept asking for audio; with a stalled one the zero peaks above
    // would prove nothing.
    EXPECT_GT(tap.buffers.load(), 10);

    backend->Start(3, *square, 0.0, true, VoiceParams{});
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // Unhooked before the device closes, so that no later mix calls Take with a pointer to the
    // local tap.
    Mix_SetPostMix(nullptr, nullptr);
    backend.reset();  // closes the device with a voice still playing
}
