/*
 * Checks the typed layer over the engine's preferences, which stores booleans as integers and
 * arrays and dates as text, and how it treats absent or malformed entries. Save adds stamps for
 * the versions and the date, and Init reads them back in the next run, so one test builds two
 * Games over one data directory. The rest covers the announcement of outside key changes to
 * listeners.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "CoreTestUtil.h"
#include "engine/base/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "src/core/QFLog.h"
#include "src/core/QFPlayerPrefs.h"

using namespace Quillforge;
using nookery::DateTime;

namespace {
// Runs the body with the device in another time zone.
struct TimeZone {
    std::string old;
    // Tells an unset TZ from an empty one, so the destructor can remove the variable instead of
    // leaving it set to nothing.
    bool had;
    explicit TimeZone(const char* tz) {
        // The text is copied before setenv runs, because the pointer from getenv may not stay
        // valid after that. tzset then makes the C library take up the new zone.
        const char* o = std::getenv("TZ");
        had = o != nullptr;
        if (o) old = o;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    // Nested instances undo each other in reverse order, so leaving an inner scope brings back the
    // outer zone.
    ~TimeZone() {
        if (had)
            ::setenv("TZ", old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
};
}  // namespace

TEST(QFPlayerPrefs, BoolsAreIntsAndAnythingButZeroIsTrue) {
    engine::testing::Game game;
    QFPlayerPrefs::SetInt("two", 2);
    QFPlayerPrefs::SetInt("minus", -1);
    QFPlayerPrefs::SetInt("zero", 0);
    EXPECT_TRUE(QFPlayerPrefs::GetBool("two"));
    EXPECT_TRUE(QFPlayerPrefs::GetBool("minus"));
    // The default is for absent keys only; a stored 0 stays false even when the default is true.
    EXPECT_FALSE(QFPlayerPrefs::GetBool("zero", true));
    EXPECT_TRUE(QFPlayerPrefs::GetBool("absent", true));
    EXPECT_FALSE(QFPlayerPrefs::GetBool("absent"));
    QFPlayerPrefs::SetBool("flag", true);
    EXPECT_EQ(QFPlayerPrefs::GetInt("flag"), 1);
}

TEST(QFPlayerPrefs, ArraysJoinWithTheSeparator) {
    engine::testing::Game game;
    // An absent string array reads as one empty string, but an absent integer array gives no value
    // at all.
    EXPECT_EQ(QFPlayerPrefs::GetStringArray("absent"), std::vector<std::string>{""});
    EXPECT_FALSE(QFPlayerPrefs::GetIntArray("absent"));
    QFPlayerPrefs::SetIntArray("ints", {1, 2, 3});
    EXPECT_EQ(QFPlayerPrefs::GetString("ints"), "1,2,3");
    EXPECT_EQ(QFPlayerPrefs::GetIntArray("ints"), (std::vector<int>{1, 2, 3}));
    QFPlayerPrefs::SetIntArray("empty", {});
    // An empty array that was stored is a value with no elements, distinct from the absent key
    // above.
    EXPECT_EQ(QFPlayerPrefs::GetIntArray("empty"), std::vector<int>{});
    QFPlayerPrefs::SetIntArray("semi", {4, -5}, ";");
    EXPECT_EQ(QFPlayerPrefs::GetIntArray("semi", ";"), (std::vector<int>{4, -5}));
    QFPlayerPrefs::SetString("junk", "1,x,3");
    engine::LogCapture junkLog;
    // One bad element rejects the whole array; 1 and 3 are not returned on their own.
    EXPECT_FALSE(QFPlayerPrefs::GetIntArray("junk"));
    EXPECT_TRUE(junkLog.Contains(engine::LogLevel::Error, "junk"));

    engine::LogCapture log;
    // The separator inside a value is reported but the text is still stored, so two names come
    // back as three.
    QFPlayerPrefs::SetStringArray("names", {"Tolla", "Bun,no"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names: Values contain separator ',' and may not Get() correctly!"));
    EXPECT_EQ(QFPlayerPrefs::GetStringArray("names"), (std::vector<std::string>{"Tolla", "Bun", "no"}));
    QFPlayerPrefs::SetStringArray("ok", {"a", "", "b"});
    EXPECT_EQ(QFPlayerPrefs::GetString("ok"), "a,,b");
    EXPECT_EQ(QFPlayerPrefs::GetStringArray("ok"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(QFPlayerPrefs, DatesAreStoredAsUtcTextWhateverTheRegionAndReadBackAsLocalTime) {
    engine::testing::Game game;
    // POSIX zone strings count westwards, so -10 means ten hours ahead of UTC.
    TimeZone tz("AEST-10");  // a device ten hours east of UTC
    DateTime local = DateTime::FromLocal({2026, 3, 4, 9, 15, 30, 250});
    QFPlayerPrefs::SetDate("when", local);
    EXPECT_EQ(QFPlayerPrefs::GetString("when"), "2026-03-03T23:15:30Z");  // ten hours earlier, no culture in it
    DateTime back = QFPlayerPrefs::GetDate("when", DateTime::MinValue());
    EXPECT_EQ(back.kind(), DateTime::Kind::Local);
    // The stored text ends at whole seconds, so the 250 milliseconds are lost and the comparison
    // has to drop them too.
    EXPECT_EQ(back, local.TruncatedToSeconds());
    EXPECT_EQ(back.ToString(), "2026-03-04 09:15:30");
    {
        // The stored 23:15:30 UTC less five hours is 18:15:30 on 3 March, before daylight saving
        // begins in this zone.
        TimeZone us("EST5EDT");  // the same save read after moving region: the same moment, no day/month swap
        EXPECT_EQ(QFPlayerPrefs::GetDate("when", DateTime::MinValue()), local.TruncatedToSeconds());
        EXPECT_EQ(QFPlayerPrefs::GetDate("when", DateTime::MinValue()).ToString(), "2026-03-03 18:15:30");
    }
    DateTime def = DateTime::FromUtc({2000, 1, 1, 0, 0, 0, 0});
    // Empty text, a regional format, a thirteenth month and a plain word must each give the
    // default, not a guessed date.
    for (const char* bad : {"", "03/04/2026 09:15:30", "2026-13-01T00:00:00Z", "yesterday"}) {
        QFPlayerPrefs::SetString("bad", bad);
        EXPECT_EQ(QFPlayerPrefs::GetDate("bad", def), def) << bad;
    }
}

TEST(QFPlayerPrefs, SaveWritesTheStampsAndInitReadsThemOnce) {
    // Declared before the Games, so it is destroyed after them and the directory is removed only
    // when no run uses it.
    struct TempDir {
        std::string path;
        TempDir() {
            std::string t = "/tmp/qfprefs-XXXXXX";
            path = mkdtemp(t.data());
        }
        ~TempDir() { std::filesystem::remove_all(path); }
    } dir;
    engine::testing::GameOptions o;
    o.dataDir = dir.path;
    {
        engine::testing::Game game(o);
        // A fixed clock makes the date stamp predictable; it is released again right after the
        // save.
        engine::Clock::SetFixed(engine::Clock::FromUtc({2026, 12, 24, 18, 0, 0, 0}));
        QFPlayerPrefs::SetInt("stars", 3);
        QFPlayerPrefs::Save();
        engine::Clock::SetFixed(std::nullopt);
        EXPECT_EQ(QFPlayerPrefs::GetString("QF_ShardCodeVersion"), "1.8");
        EXPECT_EQ(QFPlayerPrefs::GetString("QF_LastSavedVersion"), engine::Application::version());
        EXPECT_EQ(QFPlayerPrefs::GetString("QF_LastSaveDate"), "2026-12-24T18:00:00Z");
    }
    engine::testing::Game game(o);  // the next run reads them back
    engine::LogCapture log;
    EXPECT_FALSE(QFPlayerPrefs::configured());
    QFPlayerPrefs::Init();
    // The second call does nothing, so the log line is counted once.
    QFPlayerPrefs::Init();
    EXPECT_EQ(log.Count("QFPlayerPrefs initialized"), 1);
    EXPECT_EQ(QFPlayerPrefs::LastSavedQFVersion(), (nookery::Version{1, 8}));
    EXPECT_EQ(QFPlayerPrefs::LastSavedVersion().ToString(), engine::Application::version());
    EXPECT_EQ(QFPlayerPrefs::LastSavedDate(), DateTime::FromUtc({2026, 12, 24, 18, 0, 0, 0}));
    EXPECT_EQ(QFPlayerPrefs::GetInt("stars"), 3);

    QFPlayerPrefs::ClearPrefs();
    // The star count is gone but the three stamps are present, so a cleared store is not an empty
    // one.
    EXPECT_EQ(engine::PlayerPrefs::Store().Keys(),
              (std::vector<std::string>{"QF_LastSaveDate", "QF_LastSavedVersion", "QF_ShardCodeVersion"}));
}

TEST(QFPlayerPrefs, InitWithoutStampsGivesEmptyValues) {
    engine::testing::Game game;
    // This stamp is malformed and the other two are absent. All three give empty values, but only
    // the malformed one is logged, hence a single error.
    QFPlayerPrefs::SetString("QF_ShardCodeVersion", "not a version");
    engine::LogCapture log;
    QFPlayerPrefs::Init();
    EXPECT_EQ(QFPlayerPrefs::LastSavedVersion(), (nookery::Version{0, 0, 0}));
    EXPECT_EQ(QFPlayerPrefs::LastSavedQFVersion(), (nookery::Version{0, 0, 0}));
    EXPECT_EQ(QFPlayerPrefs::LastSavedDate(), DateTime::MinValue());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST(QFPlayerPrefs, OutsideChangesReachTheListenersInOrder) {
    engine::testing::Game game;
    std::vector<std::string> heard;
    int a = QFPlayerPrefs::AddKeyChangeListener([&](const std::vector<std::string>& k) { heard.push_back("a" + k[0]); });
    // Reads the second key where the first listener reads the first, which shows that both get the
    // full list, in the order they were added.
    QFPlayerPrefs::AddKeyChangeListener([&](const std::vector<std::string>& k) { heard.push_back("b" + k[1]); });
    engine::LogCapture log;
    std::vector<std::string> keys{"x", "y"};
    QFPlayerPrefs::OnKeysChanged(&keys);
    EXPECT_EQ(heard, (std::vector<std::string>{"ax", "by"}));
    EXPECT_TRUE(log.Contains("ValueChangedListener: 2 changes"));
    QFPlayerPrefs::RemoveKeyChangeListener(a);
    // A null list is logged and not passed on: the second listener is still registered, yet
    // nothing is added to heard.
    QFPlayerPrefs::OnKeysChanged(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ValueChangedListener, null"));
    EXPECT_EQ(heard.size(), 2u);
}
