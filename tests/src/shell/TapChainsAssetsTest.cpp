/*
 * Looks up asset files by name inside one running game: sounds through the audio manager's bank,
 * tunes as clips loaded directly, seasons as resources. One log capture spans all three passes, so
 * an error logged by a lookup fails the case at the end even if the lookup returned something.
 */
#include <gtest/gtest.h>

#include "TapChainsTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/interaction/small/Bin.h"
#include "src/shell/seasonal/SeasonalEvent.h"

using namespace tapchains;
using Quillforge::QFAudioManager;

// The shipped sounds, tunes and seasons load cleanly: the bin's fixed clip is where it must be, the
// tunes loop for a while, and every season date exists in every year.
TEST(TapChainsAssets, SoundsTunesAndSeasonsAreComplete) {
    engine::testing::Game game(WithHooks());
    engine::LogCapture log;
    ASSERT_NE(QFAudioManager::GetClip(nookery::Bin::kSound, nookery::Bin::kBank), nullptr);
    for (const char* sound : {"BinOpen", "BinClose", "ToolboxOpen", "ToolboxClose", "ToolDrop", "Thud", "Rattle", "Splash"})
        EXPECT_NE(QFAudioManager::Play(sound, nookery::Bin::kBank), nullptr) << sound;
    EXPECT_TRUE(QFAudioManager::GetClip("Rattle", nookery::Bin::kBank)->clip->length() > 0.5f);

    for (const char* tune : {"Radio_Tune_Sunny", "Radio_Tune_Breezy", "Record_Waltz", "Record_March", "Record_Lullaby"}) {
        auto clip = engine::AudioClip::Load(tune);
        ASSERT_NE(clip, nullptr) << tune;
        EXPECT_GE(clip->length(), 6.0f) << tune;
    }

    for (const char* path : {"Seasons/Christmas", "Seasons/Easter"}) {
        auto* season = engine::Resources::Load<nookery::SeasonalEvent>(path);
        ASSERT_NE(season, nullptr) << path;
        // 2027 is an ordinary year and 2028 a leap year, so a season starting or ending on 29
        // February would fail in the first.
        for (int year : {2027, 2028})
            for (auto [d, m] : {std::pair{season->startDay, season->startMonth}, std::pair{season->endDay, season->endMonth}})
                EXPECT_TRUE(engine::Clock::IsValidDate(year, m, d)) << path;
        // Month * 100 + day sorts dates within a year: 24 December is 1224. A season running over
        // New Year, 1220 to 105, would fail.
        EXPECT_LE(season->startMonth * 100 + season->startDay, season->endMonth * 100 + season->endDay) << path;
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}
