/*
 * Checks that preferences survive a save and a reload exactly, and that a damaged, missing or
 * half-written file costs as little as possible. Most tests follow one path: a store saves into a
 * temporary folder, the file is damaged or the write is blocked, and a second store on the same
 * path shows what the disk really holds. A store reads its file when it is constructed, so the
 * damage has to be done, and the log capture started, before that second store is made. The last
 * test reaches the store through PlayerPrefs and a running Game instead.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/testing/Game.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A folder of its own for each test, removed with its contents when the test ends, also when an
// ASSERT returns early.
struct TempDir {
    std::string path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs a writable buffer. The
        // result points into that buffer and is copied to path before t goes away.
        path = mkdtemp(t.data());
    }
    ~TempDir() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File(const std::string& n = "prefs.json") const { return path + "/" + n; }
    // Finds the files set aside by the mark in their names. The directory is listed in no fixed
    // order, so callers check that there is just one before they use the first.
    std::vector<std::string> Aside() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(path))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
        return out;
    }
};

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole file. The stream is closed on return, so a store opened next sees all of the
// text.
void WriteFile(const std::string& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

}  // namespace

TEST(PrefsStore, ValuesRoundTripExactlyThroughTheFile) {
    TempDir dir;
    // Values that text handles badly: fractions with no exact binary form, the sign of zero, the
    // largest and smallest magnitudes, and infinities, for which JSON has no number.
    const std::vector<double> doubles = {0.1,
                                         -0.0,
                                         1.0 / 3.0,
                                         std::numeric_limits<double>::max(),
                                         std::numeric_limits<double>::denorm_min(),
                                         HUGE_VAL,
                                         -HUGE_VAL};
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. If integers
    // passed through a double it would come back ending in 2.
    const std::vector<int64_t> ints = {0, -1, std::numeric_limits<int64_t>::min(),
                                       std::numeric_limits<int64_t>::max(), 9007199254740993LL};
    // The explicit length of 10 keeps the text beyond its zero byte. The \xff\xfe bytes are not
    // valid UTF-8, so they cannot stand in JSON as they are.
    const std::vector<std::string> texts = {"", "plain", "Ünïcødé 🐱", std::string("nul\0inside", 10),
                                            "\xff\xfe not utf-8", "quote \" and \\ slash\n"};
    {
        PrefsStore s(dir.File());
        for (size_t i = 0; i < doubles.size(); ++i) s.SetFloat("d" + std::to_string(i), doubles[i]);
        for (size_t i = 0; i < ints.size(); ++i) s.SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < texts.size(); ++i) s.SetString("t" + std::to_string(i), texts[i]);
        // NaN is kept out of the list because only its being NaN is checked, not its exact bits.
        s.SetFloat("nan", std::nan(""));
        // Keys may hold broken UTF-8 as well: \xc3 opens a two-byte character, but \x28 cannot
        // continue one.
        s.SetString("\xc3\x28 bad key", "v");
        ASSERT_TRUE(s.Save());
        EXPECT_FALSE(s.dirty());
    }
    struct stat st {};
    ASSERT_EQ(::stat(dir.File().c_str(), &st), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    PrefsStore r(dir.File());
    for (size_t i = 0; i < doubles.size(); ++i) {
        double got = r.GetFloat("d" + std::to_string(i), 42);
        // Compared by bytes because -0.0 == 0.0 is true, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::memcmp(&got, &doubles[i], sizeof got), 0) << "double " << i;
    }
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(r.GetInt("i" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(r.GetString("t" + std::to_string(i), "x"), texts[i]);
    EXPECT_TRUE(std::isnan(r.GetFloat("nan")));
    EXPECT_EQ(r.GetString("\xc3\x28 bad key"), "v");
    EXPECT_TRUE(dir.Aside().empty());
}

TEST(PrefsStore, KeysTypesAndDeletion) {
    TempDir dir;
    PrefsStore s(dir.File());
    s.SetInt("a", 5);
    s.SetString("b", "text");
    EXPECT_EQ(s.GetFloat("a", 2.5), 2.5);  // another kind of value reads as the default
    EXPECT_EQ(s.GetInt("b", 7), 7);
    EXPECT_EQ(s.GetString("missing", "def"), "def");
    s.DeleteKey("a");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.Keys(), std::vector<std::string>{"b"});
    // The first save puts "b" on disk. The second has to write the emptied store over it, or the
    // new store would find "b" again.
    s.Save();
    s.DeleteAll();
    s.Save();
    PrefsStore r(dir.File());
    EXPECT_TRUE(r.Keys().empty());
}

TEST(PrefsStore, UnreadableFilesAreKeptAsideAndPlayGoesOnFromDefaults) {
    struct Case {
        const char* name;
        std::string text;
        bool salvaged;  // some values read back
    };
    // The truncated text holds a whole entry for "a", yet nothing is taken from it because it does
    // not parse. In the last case the JSON is sound and only "b" lacks a value, so "a" is kept.
    const std::vector<Case> cases = {
        {"garbage", "\x01\x02 not json at all {", false},
        {"truncated", R"({"format":"nookery-prefs","version":1,"values":[{"key":"a","int":1)", false},
        {"other json", R"({"hello": "world"})", false},
        {"one bad entry", R"({"format":"nookery-prefs","version":1,"values":[{"key":"a","int":1},{"key":"b"}]})",
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir.File(), c.text);
        LogCapture log;
        PrefsStore s(dir.File());
        // One error even when some values were read back, since the file is set aside in that case
        // too.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(dir.File()));
        auto aside = dir.Aside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), c.text);
        EXPECT_EQ(s.setAsidePath(), aside[0]);
        EXPECT_EQ(s.GetInt("a", -1), c.salvaged ? 1 : -1);
        // Saving afterwards works and gives a readable file.
        s.SetInt("after", 3);
        ASSERT_TRUE(s.Save());
        PrefsStore r(dir.File());
        EXPECT_EQ(r.GetInt("after"), 3);
    }
}

TEST(PrefsStore, ACorruptFileFallsBackToThePreviousSave) {
    TempDir dir;
    {
        PrefsStore s(dir.File());
        s.SetInt("stars", 4);
        s.SetString("room", "Kitchen");
        ASSERT_TRUE(s.Save());
        // The second save turns the first into the backup, so the file now says 5 and the backup
        // says 4. Once the file is overwritten with garbage, 5 is gone and 4 is the best that can
        // be had.
        s.SetInt("stars", 5);
        ASSERT_TRUE(s.Save());
    }
    const std::string garbage = "{\"format\":\"nookery-prefs\",\"values\":[{\"key\":\"stars\",\"in";
    WriteFile(dir.File(), garbage);
    {
        LogCapture log;
        PrefsStore s(dir.File());
        // Errors and warnings are added up so that falling back gives a single message, not one
        // for the bad file and another for the backup.
        EXPECT_EQ(log.CountLevel(LogLevel::Error) + log.CountLevel(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "previous save"));
        EXPECT_EQ(s.GetInt("stars"), 4);
        EXPECT_EQ(s.GetString("room"), "Kitchen");
        ASSERT_EQ(dir.Aside().size(), 1u);  // the broken file is still kept aside
        EXPECT_EQ(ReadFile(dir.Aside()[0]), garbage);
        // Play goes on and the next save writes a good file without losing the backup first.
        s.SetInt("stars", 6);
        ASSERT_TRUE(s.Save());
    }
    EXPECT_EQ(PrefsStore(dir.File()).GetInt("stars"), 6);
    // The backup still holds 4: the save of 6 must not have replaced it with the broken file.
    EXPECT_EQ(PrefsStore(dir.File() + ".bak").GetInt("stars"), 4);
}

TEST(PrefsStore, ASaveCutShortBetweenItsRenamesReadsTheBackup) {
    TempDir dir;
    {
        PrefsStore s(dir.File());
        s.SetInt("stars", 4);
        ASSERT_TRUE(s.Save());
        // Nothing has changed since the first save, but this one must still write, because it is
        // what creates the backup.
        ASSERT_TRUE(s.Save());
    }
    // Leaves the folder as it is after the old file has become the backup and before the new one
    // has taken its name. No broken file exists, so this is a warning and nothing is set aside.
    fs::remove(dir.File());
    LogCapture log;
    PrefsStore s(dir.File());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    EXPECT_EQ(s.GetInt("stars"), 4);
    EXPECT_TRUE(dir.Aside().empty());
}

TEST(PrefsStore, AFailedSaveKeepsThePreviousFileAndSaysSo) {
    TempDir dir;
    {
        PrefsStore s(dir.File());
        s.SetInt("level", 1);
        ASSERT_TRUE(s.Save());
    }
    PrefsStore s(dir.File());
    s.SetInt("level", 2);
    // The temp file's name is taken by a folder, so the write fails (also for root).
    fs::create_directory(dir.File() + ".tmp." + std::to_string(::getpid()));
    LogCapture log;
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not saved"));
    // The store stays dirty, so the unsaved change is not taken for saved.
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(PrefsStore(dir.File()).GetInt("level"), 1);
}

// A child saves in a loop and is killed at random moments: the file must always hold one complete save,
// the last or the one before, never a torn one.
TEST(PrefsStore, KilledMidSaveLeavesACompleteSave) {
    TempDir dir;
    std::mt19937 rng(1234);
    int64_t lastSeen = -1;
    const std::string blob(20000, 'x');
    for (int round = 0; round < 25; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child never leaves this block. It ends only by SIGKILL, which runs no destructors,
        // so its copy of dir does not delete the folder that the parent still uses.
        if (pid == 0) {
            PrefsStore s(dir.File());
            // Counting goes on from the last save on disk, so the numbers rise from round to
            // round.
            int64_t n = s.GetInt("counter", 0);
            for (;;) {
                ++n;
                s.SetInt("counter", n);
                // The long text makes each write take longer, so a kill is more likely to land
                // inside it. Every value follows from n, which exposes a mix of two saves: for n
                // 7, check is 21 and the blob ends in 7.
                s.SetString("blob", blob + std::to_string(n));
                s.SetInt("check", n * 3);
                s.SetFloat("ratio", 1.0 / static_cast<double>(n));
                s.Save();
            }
        }
        // Between 2 and just under 22 milliseconds. The seed fixes the delays, but where in a save
        // the kill lands still varies.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 20000));
        ::kill(pid, SIGKILL);
        // Waiting makes sure the child is gone before the file is read.
        int status = 0;
        ::waitpid(pid, &status, 0);

        LogCapture log;
        PrefsStore r(dir.File());
        // Warnings are allowed, because a kill between the two renames makes the store read its
        // backup.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << "round " << round;
        int64_t n = r.GetInt("counter", 0);
        if (n == 0) continue;  // killed before its first save finished
        EXPECT_EQ(r.GetInt("check"), n * 3);
        EXPECT_EQ(r.GetString("blob"), blob + std::to_string(n));
        EXPECT_EQ(r.GetFloat("ratio"), 1.0 / static_cast<double>(n));
        // Equal is fine: a child killed before it finished a save leaves the number of the round
        // before. Only going back is a loss.
        EXPECT_GE(n, lastSeen);
        lastSeen = n;
    }
    EXPECT_GT(lastSeen, 0);
    EXPECT_TRUE(dir.Aside().empty());
    for (auto& e : fs::directory_iterator(dir.path))  // temp files of killed saves are cleared on load
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos);
}

TEST(PlayerPrefs, TheApplicationsStoreLivesInTheDataFolderAndSavesOnQuit) {
    std::string file;
    TempDir dir;
    {
        engine::testing::GameOptions o;
        // Points the application at the temporary folder, which is declared outside the block and
        // so outlives the game.
        o.dataDir = dir.path;
        engine::testing::Game game(o);
        PlayerPrefs::SetInt("coins", 12);
        file = PlayerPrefs::Store().filePath();
        EXPECT_EQ(file, dir.File());
        // Nothing is on disk while the game runs, and no save is asked for. The value found after
        // the block was therefore written as the game ended.
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(PrefsStore(file).GetInt("coins"), 12);
}
