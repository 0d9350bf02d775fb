// A warm start: what one launch read is checked on workers at the next launch and handed over.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/resources/AssetCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Points the process-wide cache at a scratch folder for one test. The old path is captured by a
// member initializer, so it is read before the constructor body changes it.
struct TempCache {
    std::string before = AssetCache::path();
    fs::path dir;
    TempCache() {
        dir = fs::temp_directory_path() / ("nookery-launch-test-" + std::to_string(getpid()));
        fs::remove_all(dir);
        AssetCache::SetPath(dir.string());
        AssetCache::SaveLaunchList();      // ends what this process read so far (into the new folder)
        // The save above can leave a list in the new folder; without this removal the prefetch
        // below could pick it up.
        fs::remove_all(dir);
        AssetCache::PrefetchLaunchList();  // a fresh launch: nothing listed yet
    }
    ~TempCache() {
        // Runs before the path is restored, so the list of this test's reads goes to the scratch
        // folder and not to the cache that was set before.
        AssetCache::SaveLaunchList();
        AssetCache::SetPath(before);
        // The error_code overload reports a failed removal without throwing, which would end the
        // process in a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

std::string Payload(const std::shared_ptr<AssetCache::Mapping>& m) { return m ? std::string(m->data(), m->size()) : "<none>"; }

// Polls because the prefetch runs on workers: at most 400 waits of 5 ms, about two seconds. A
// timeout comes back as false.
bool WaitPrefetched(const std::string& kind, uint64_t key) {
    for (int i = 0; i < 400 && !AssetCache::Prefetched(kind, key); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return AssetCache::Prefetched(kind, key);
}

// Collects the text of each record at Warning or above. The sink holds `this`, so it is removed
// before `lines` is destroyed.
struct Warnings {
    std::vector<std::string> lines;
    int sink = Log::AddSink([this](const LogRecord& r) {
        if (r.level >= LogLevel::Warning) lines.push_back(r.text);
    });
    ~Warnings() { Log::RemoveSink(sink); }
};

}  // namespace

TEST(AssetCacheLaunch, TheNextLaunchGetsWhatThisOneReadAlreadyChecked) {
    TempCache cache;
    ASSERT_TRUE(AssetCache::Write("art", 1, "first"));
    ASSERT_TRUE(AssetCache::Write("audio", 2, "second"));
    ASSERT_TRUE(AssetCache::Write("art", 3, "read after the launch"));
    EXPECT_EQ(Payload(AssetCache::Map("art", 1)), "first");
    EXPECT_EQ(Payload(AssetCache::Map("audio", 2)), "second");
    // A repeated read; the list checked below still names this entry once, in the place of its
    // first read.
    EXPECT_EQ(Payload(AssetCache::Map("art", 1)), "first");
    AssetCache::SaveLaunchList();
    AssetCache::Map("art", 3);
    AssetCache::SaveLaunchList();  // once per launch: entry 3 is not listed
    EXPECT_EQ(AssetCache::Read("launch", 0).value_or(""), "art 0000000000000001\naudio 0000000000000002\n");

    AssetCache::PrefetchLaunchList();
    ASSERT_TRUE(WaitPrefetched("art", 1));
    ASSERT_TRUE(WaitPrefetched("audio", 2));
    EXPECT_FALSE(AssetCache::Prefetched("art", 3));
    // Handed over from the prefetch: the files are no longer needed.
    fs::remove_all(cache.dir / "art");
    fs::remove_all(cache.dir / "audio");
    EXPECT_EQ(Payload(AssetCache::Map("art", 1)), "first");
    EXPECT_EQ(Payload(AssetCache::Map("audio", 2)), "second");
    // The earlier Map consumed the prefetched copy, so this one has to go to the disk.
    EXPECT_EQ(AssetCache::Map("art", 1), nullptr);  // taken once; the file is gone
}

TEST(AssetCacheLaunch, ADamagedPrefetchedEntryIsMadeAgainWithOneLogLine) {
    TempCache cache;
    ASSERT_TRUE(AssetCache::Write("art", 7, "pixels"));
    AssetCache::Map("art", 7);
    AssetCache::SaveLaunchList();
    std::string file = AssetCache::EntryPath("art", 7);
    {
        // Opening for both in and out keeps the existing content; out alone would truncate the
        // file. The last byte is replaced and the length stays the same.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(-1, std::ios::end);
        f.put('X');
    }
    Warnings warnings;
    AssetCache::PrefetchLaunchList();
    // A damaged entry still counts as prefetched; the damage shows when Map is asked for it, which
    // returns null and leaves no file.
    ASSERT_TRUE(WaitPrefetched("art", 7));
    EXPECT_EQ(AssetCache::Map("art", 7), nullptr);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("damaged"), std::string::npos);
}

TEST(AssetCacheLaunch, ABadListPrefetchesNothing) {
    TempCache cache;
    ASSERT_TRUE(AssetCache::Write("art", 5, "pixels"));
    // The first list opens with a valid line, so it shows that one bad line rejects the whole
    // list. The others have a key that is too short and a kind that is a path.
    for (const char* list : {"art 0000000000000005\nart ../../etc\n", "art 5\n", "../x 0000000000000005\n"}) {
        SCOPED_TRACE(list);
        ASSERT_TRUE(AssetCache::Write("launch", 0, list));
        Warnings warnings;
        AssetCache::PrefetchLaunchList();
        // There is no event to wait for when nothing should happen, so a wrongly started prefetch
        // gets 50 ms to show itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(AssetCache::Prefetched("art", 5));
        EXPECT_EQ(warnings.lines.size(), 1u);
        EXPECT_EQ(Payload(AssetCache::Map("art", 5)), "pixels");  // read as usual
    }
}
