// A room's tune still being made when the room opens: the room plays on, and the tune fades in once it
// is ready.
#include <gtest/gtest.h>

#include <future>

#include "HouseTestUtil.h"
#include "engine/audio/AudioClip.h"

using housetest::Visit;

TEST(RoomMusic, ATuneNotReadyYetDoesNotHoldTheRoomAndFadesInWhenReady) {
    Visit v("Kitchen");
    ASSERT_NE(v.Room(), nullptr);
    std::promise<void> gate;
    // A shared_future can be captured by copy in the loader, which a plain future cannot. The
    // loader blocks on it, so the clip cannot become ready before gate.set_value() is called,
    // however many frames run first.
    std::shared_future<void> open = gate.get_future().share();
    v.Room()->backgroundClip = engine::AudioClip::InBackground(
        "Music_Slow",
        [open](std::string&) -> std::optional<engine::AudioClip::Samples> {
            open.wait();
            return engine::AudioClip::Samples(2 * engine::AudioClip::kRate * 4, 1000);
        },
        "test");
    v.Room()->PlayMusic();
    uint64_t frame = engine::Time::frameCount();
    v.game.StepFrames(30);
    EXPECT_EQ(engine::Time::frameCount(), frame + 30) << "the room kept running";
    EXPECT_NE(Visit::Music(), "Music_Slow");

    gate.set_value();
    ASSERT_TRUE(v.game.StepUntil([] { return Visit::Music() == "Music_Slow"; }, 600));
    // Read as soon as the tune becomes the current music, so the check three seconds later
    // measures a rise from the volume it came in with.
    float start = Quillforge::QFAudioManager::currentMusicSource()->volume;
    v.game.StepSeconds(3);
    EXPECT_EQ(Visit::Music(), "Music_Slow");
    EXPECT_GT(Quillforge::QFAudioManager::currentMusicSource()->volume, start) << "it fades in";
}
