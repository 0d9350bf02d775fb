/*
 * Tests how music moves between two channels: a new track starts on the channel that is not
 * current, while a transition takes the old one down and clears it. Calls to play, pause, resume
 * and stop act at once or start fades, and stepping the game carries those on. Much of the testing
 * is about such calls arriving in the middle of a transition, where its remaining steps must not
 * undo them.
 */
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/app/Time.h"
#include "src/core/QFAudioManager.h"

using namespace Quillforge;
using engine::AudioSource;
using FT = QFAudioManager::FadeTypes;

namespace {
struct Music : ::testing::Test {
    engine::testing::Game game;
    // At 30 s the tracks outlast every fade below, so a channel that stops was stopped by the
    // manager and not by the end of its clip.
    std::shared_ptr<engine::AudioClip> a = coretest::Clip("TrackA", 30), b = coretest::Clip("TrackB", 30);
    AudioSource* ch1 = nullptr;
    AudioSource* ch2 = nullptr;
    void SetUp() override {
        // Init comes first and a frame is stepped before the channel pointers are read for use in
        // the tests.
        QFAudioManager::Init();
        game.Step();
        ch1 = QFAudioManager::musicChannel1();
        ch2 = QFAudioManager::musicChannel2();
    }
};
}  // namespace

TEST_F(Music, CrossFadeAtFadeZeroFinishesOneFrameLater) {
    QFAudioManager::PlayMusic(a, 0, 1, true, FT::CrossFade);
    EXPECT_EQ(QFAudioManager::currentMusicSource(), ch2);  // a new track starts on the other channel
    EXPECT_TRUE(ch2->isPlaying());
    EXPECT_EQ(ch2->volume, 1.0f);
    // Even with a fade of 0 the transition counts as running until the next frame, so code that
    // checks right after PlayMusic must expect true.
    EXPECT_TRUE(QFAudioManager::musicTransitionRunning());
    game.Step();
    EXPECT_FALSE(QFAudioManager::musicTransitionRunning());
    EXPECT_EQ(ch1->clip(), nullptr);
    EXPECT_FALSE(ch1->isPlaying());
}

TEST_F(Music, FadeOutFadeInAtFadeZeroFinishesTwoFramesLater) {
    // Without a type the track fades out and then in, so the new one waits silently for the
    // half-way point. That takes one frame and the finish another.
    QFAudioManager::PlayMusic(a, 0);  // to channel 2: silent in the middle
    EXPECT_EQ(ch2->volume, 0.0f);
    game.Step();
    EXPECT_EQ(ch2->volume, 1.0f);
    EXPECT_TRUE(QFAudioManager::musicTransitionRunning());
    game.Step();
    EXPECT_FALSE(QFAudioManager::musicTransitionRunning());

    QFAudioManager::PlayMusic(b, 0);  // to channel 1: audible at once
    EXPECT_EQ(QFAudioManager::currentMusicSource(), ch1);
    EXPECT_EQ(ch1->volume, 1.0f);
    EXPECT_EQ(ch2->state(), AudioSource::State::Stopped);
    game.StepFrames(2);
    EXPECT_FALSE(QFAudioManager::musicTransitionRunning());
    EXPECT_EQ(ch2->clip(), nullptr);

    QFAudioManager::PlayMusic(a, 0, 1, true, static_cast<FT>(7));  // any other type: the final step at once
    EXPECT_FALSE(QFAudioManager::musicTransitionRunning());
    EXPECT_EQ(ch1->clip(), nullptr);
}

TEST_F(Music, TheSameTrackOnlyFadesAndResumeReturnsToTheStartingVolume) {
    QFAudioManager::PlayMusic(a, 0, 0.8f);
    game.StepFrames(2);
    // Playing the current clip again starts no transition; the volume just moves to 0.3 over 0.5 s
    // on the same channel.
    QFAudioManager::PlayMusic(a, 0.5f, 0.3f);
    EXPECT_FALSE(QFAudioManager::musicTransitionRunning());
    game.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(ch2->volume, 0.3f);
    QFAudioManager::PauseMusic();
    EXPECT_EQ(ch2->state(), AudioSource::State::Paused);
    QFAudioManager::ResumeMusic();
    EXPECT_TRUE(ch2->isPlaying());
    // The volume returns to the 0.8 the track was started with, not to the 0.3 it was later faded
    // to.
    EXPECT_FLOAT_EQ(ch2->volume, 0.8f);
    EXPECT_FALSE(ch1->isPlaying());  // the idle channel is not restarted
}

TEST_F(Music, SwitchedOffMusicStartsSilentAndComesUpWhenSwitchedOn) {
    QFAudioManager::SetMusicEnabled(false);
    QFAudioManager::PlayMusic(a, 0, 0.6f, true, FT::CrossFade);
    game.Step();
    EXPECT_TRUE(ch2->isPlaying());
    EXPECT_EQ(ch2->volume, 0.0f);
    QFAudioManager::SetMusicEnabled(true);
    // The 0.6 asked for while music was off is remembered and applied now.
    EXPECT_FLOAT_EQ(ch2->volume, 0.6f);
}

TEST_F(Music, APauseDuringATransitionHolds) {
    QFAudioManager::PlayMusic(a, 0, 1, true, FT::CrossFade);
    game.Step();
    QFAudioManager::PlayMusic(b, 2.0f);  // fade-out-fade-in to channel 1
    game.StepSeconds(0.5);
    // The pause comes at 0.5 s of a 2 s transition, before the new track starts to rise at 1 s.
    // Its later steps still stop the old channel but must leave the new one paused and silent.
    QFAudioManager::PauseMusic(0.2f);
    game.StepSeconds(2.5);  // past the half-way point and the end of the transition
    EXPECT_EQ(ch1->state(), AudioSource::State::Paused);
    EXPECT_EQ(ch1->volume, 0.0f);
    EXPECT_EQ(ch2->state(), AudioSource::State::Stopped);
    EXPECT_TRUE(engine::AudioSystem::Get().Voices().size() == 1u);
    QFAudioManager::ResumeMusic();
    EXPECT_TRUE(ch1->isPlaying());
    EXPECT_EQ(ch1->volume, 1.0f);
    EXPECT_FALSE(ch2->isPlaying());
}

TEST_F(Music, AStopDuringATransitionHolds) {
    QFAudioManager::PlayMusic(a, 0, 1, true, FT::CrossFade);
    game.Step();
    // A long fade-out-fade-in to channel 1, stopped before its half-way point by a stop whose own fade is
    // still running there: the transition must not fade the new track up again.
    QFAudioManager::PlayMusic(b, 4.0f);
    game.StepSeconds(1.5);
    // The stop runs from 1.5 s to 2.5 s and so spans the half-way point at 2 s. The steps add up
    // to 4.5 s, past the transition's end at 4 s.
    QFAudioManager::StopMusic(1.0f);
    game.StepSeconds(3.0);
    EXPECT_FALSE(ch1->isPlaying());
    EXPECT_FALSE(ch2->isPlaying());
    EXPECT_TRUE(engine::AudioSystem::Get().Voices().empty());
    EXPECT_FALSE(QFAudioManager::musicTransitionRunning());
}

TEST_F(Music, AResumeDuringATransitionBringsOnlyTheIncomingTrack) {
    QFAudioManager::PlayMusic(a, 0, 1, true, FT::CrossFade);
    game.Step();
    QFAudioManager::PlayMusic(b, 4.0f, 0.7f, true, FT::CrossFade);  // a (channel 2) leaves, b comes
    game.StepSeconds(1.0);
    // The outgoing volume is noted at 1 s of a 4 s cross-fade, to compare with after the resume.
    float leaving = ch2->volume;
    ASSERT_GT(leaving, 0.0f);
    QFAudioManager::ResumeMusic();  // switching music on again does this
    game.Step();
    EXPECT_FALSE(ch2->isPlaying() && ch2->volume >= leaving) << "the outgoing track does not come back up";
    EXPECT_TRUE(ch1->isPlaying());
    EXPECT_FLOAT_EQ(ch1->volume, 0.7f);
    game.StepSeconds(4.0);
    EXPECT_FALSE(ch2->isPlaying());
    EXPECT_FLOAT_EQ(ch1->volume, 0.7f);
}

TEST_F(Music, SpeedResetsWithANewTrackAndTheQueueStartsBeforeTheEnd) {
    QFAudioManager::PlayMusic(coretest::Clip("Short", 1.0), 0, 1, false, FT::CrossFade);
    QFAudioManager::SetMusicSpeed(1.5f);
    EXPECT_EQ(ch1->pitch, 1.5f);
    EXPECT_EQ(ch2->pitch, 1.5f);
    // The speed goes back to 1 so that the clip lasts its full second for the timing below.
    QFAudioManager::SetMusicSpeed(1.0f);
    QFAudioManager::QueueMusic(b, 0.4f, 1, true, FT::CrossFade);
    QFAudioManager::QueueMusic(a, 0.4f);
    EXPECT_EQ(QFAudioManager::queuedMusic().size(), 2u);
    double start = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(game.StepUntil([&] { return QFAudioManager::currentMusicSource()->clip() == b; }, 200));
    // The short clip lasts 1.0 s and the queued fade 0.4 s, so the change comes at 1.0 - 0.4 / 2 =
    // 0.8 s.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - start, 0.8, 0.05);  // half the fade before the end
    EXPECT_TRUE(QFAudioManager::queuedMusic().empty());  // only the first queued track ever starts
    QFAudioManager::SetMusicSpeed(1.5f);
    QFAudioManager::PlayMusic(a, 0);
    EXPECT_EQ(QFAudioManager::currentMusicSource()->pitch, 1.0f);
}
