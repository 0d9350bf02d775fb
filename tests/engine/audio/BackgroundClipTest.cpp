// Tunes made on a worker thread and kept in the asset cache.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/resources/AssetCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Points the global asset cache at an empty directory for one test and puts the old path back
// afterwards. The process id keeps parallel runs apart, and "before" is read by its initializer,
// ahead of the SetPath in the constructor body.
struct TempCache {
    std::string before = AssetCache::path();
    fs::path dir = fs::temp_directory_path() / ("nookery-audio-cache-test-" + std::to_string(getpid()));
    TempCache() {
        fs::remove_all(dir);
        AssetCache::SetPath(dir.string());
    }
    ~TempCache() {
        AssetCache::SetPath(before);
        AudioClip::SetBackgroundLoading(std::nullopt);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(dir, ec);
    }
};

const char* kTune = R"({"loop": true, "layers": [{"type": "sequence", "bpm": 120, "wave": "sine",
                        "notes": "C5 E5 G5 E5 | C5:2 G4:2", "gain": 0.5}]})";

}  // namespace

TEST(BackgroundClip, NotReadyUntilTheWorkerIsDoneAndNeverWaitedForByLoaded) {
    // The worker blocks on this gate, so the checks for "not ready" cannot race with it. The gate
    // must open before LoadAudioData, which would otherwise wait forever.
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    auto clip = AudioClip::InBackground(
        "gated",
        [open](std::string&) -> std::optional<AudioClip::Samples> {
            open.wait();
            return AudioClip::Samples(200, 7);
        },
        "test");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->loaded());
    EXPECT_TRUE(clip->loading());
    EXPECT_EQ(clip->samples(), nullptr);
    gate.set_value();
    EXPECT_TRUE(clip->LoadAudioData());  // waits for the worker
    EXPECT_TRUE(clip->loaded());
    EXPECT_FALSE(clip->loading());
    // 200 interleaved values are 100 stereo frames.
    EXPECT_EQ(clip->frames(), 100);
}

TEST(BackgroundClip, AFailedWorkerIsLoggedAndLeavesTheClipUnloaded) {
    auto clip = AudioClip::InBackground(
        "broken", [](std::string& error) -> std::optional<AudioClip::Samples> {
            error = "no notes";
            return std::nullopt;
        },
        "bank.json");
    // The worker may have finished before this capture begins, yet the error is still seen,
    // because the failure is reported when the result is collected.
    LogCapture log;
    EXPECT_FALSE(clip->LoadAudioData());
    EXPECT_FALSE(clip->loading());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("bank.json"));
}

TEST(BackgroundClip, ATuneIsMadeInTheBackgroundOnceThenReadFromTheCache) {
    TempCache cache;
    AudioClip::SetBackgroundLoading(true);
    auto json = nlohmann::json::parse(kTune);
    auto first = AudioClip::FromRecipe("tune", json, "test");
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->LoadAudioData());
    ASSERT_TRUE(fs::exists(cache.dir / "audio"));
    // Kept: the next load reads the same samples (on the worker too) and does not make or store them again.
    auto entry = fs::directory_iterator(cache.dir / "audio")->path();
    auto stored = fs::last_write_time(entry);
    // Moving the time back an hour makes a rewrite visible even on a file system with coarse
    // timestamps.
    fs::last_write_time(entry, stored - std::chrono::hours(1));
    auto second = AudioClip::FromRecipe("tune", json, "test");
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->LoadAudioData());
    EXPECT_EQ(*second->samples(), *first->samples());
    EXPECT_EQ(fs::last_write_time(entry), stored - std::chrono::hours(1));

    // A bad tune still gives no clip at once.
    LogCapture log;
    // The recipe is checked before any work goes to the background, so the caller gets the null
    // clip and the error straight away.
    EXPECT_FALSE(AudioClip::FromRecipe("bad", nlohmann::json::parse(R"({"loop": true, "type": "wobble"})"), "bank.json"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST(BackgroundClip, ADamagedTuneInTheCacheIsMadeAgain) {
    TempCache cache;
    auto json = nlohmann::json::parse(kTune);
    auto first = AudioClip::FromRecipe("tune", json, "test");
    // Background loading is not switched on here, so the clip is expected to be loaded as soon as
    // FromRecipe returns.
    ASSERT_TRUE(first && first->loaded());
    auto entry = fs::directory_iterator(cache.dir / "audio")->path();
    // Cutting 10 bytes off the end leaves an entry that exists but is incomplete. It costs one
    // warning and a new synthesis, not an error, since the recipe can still produce the same
    // samples.
    fs::resize_file(entry, fs::file_size(entry) - 10);
    LogCapture log;
    auto again = AudioClip::FromRecipe("tune", json, "test");
    ASSERT_TRUE(again && again->loaded());
    EXPECT_EQ(*again->samples(), *first->samples());
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}
