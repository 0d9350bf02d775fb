/*
 * Checks how a log line is put together: a tag naming the calling class, the message, and then
 * either colour markup for the editor or a stack trace for a device. The same call also adds a
 * history entry without the stack, so the tests compare the history with the captured engine
 * records.
 */
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/base/Log.h"
#include "src/core/QFLog.h"

using namespace Quillforge;

namespace nookery {
// Gives the logger a caller with a short class name; the namespace must not show in the tag.
struct Caller {
    static void Say(const std::string& m) { QFLog::LogInfo(m); }
    void Tag(std::string& out) { out = QFLog::CallerTag(std::source_location::current()); }
};
}  // namespace nookery

namespace {
void FreeFunction() { QFLog::Log("free"); }
}  // namespace

TEST(QFLog, LinesNameTheCallingClassAndCarryTheStackOnADevice) {
    engine::LogCapture log;
    // The history is static and may already hold lines from earlier tests, so entries are counted
    // from here.
    size_t before = QFLog::logs().size();
    nookery::Caller::Say("hello");
    QFLog::Log("plain", "green");  // from the test's own class
    QFLog::LogError("bad");
    ASSERT_EQ(QFLog::logs().size(), before + 3);  // one history entry per call, without the stack
    EXPECT_EQ(QFLog::logs()[before], "[Caller] hello");
    // GoogleTest turns TEST(A, B) into a class A_B_Test, and that class is the caller here.
    const std::string tag = "[QFLog_LinesNameTheCallingClassAndCarryTheStackOnADevice_Test]";
    EXPECT_EQ(QFLog::logs()[before + 1], tag + " plain");
    auto records = log.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].level, engine::LogLevel::Warning);  // LogInfo writes at warning level
    EXPECT_EQ(records[1].level, engine::LogLevel::Info);
    EXPECT_EQ(records[2].level, engine::LogLevel::Error);
    EXPECT_EQ(records[1].text.rfind(tag + " plain\n", 0), 0u);  // outside the editor: no colour, a line break
    std::string stack = records[1].text.substr((tag + " plain\n").size());
    ASSERT_FALSE(stack.empty()) << "the stack trace is appended";
    EXPECT_NE(stack.find("TestBody()"), std::string::npos) << "it leads back to the caller";
    // Each line ends in a space and a line break, so the next begins two characters after the
    // match. A missing ending fails the assertion instead of looping on.
    for (size_t at = 0; at < stack.size();) {  // every stack line has the fixed form
        size_t end = stack.find(" \n", at);
        ASSERT_NE(end, std::string::npos);
        std::string line = stack.substr(at, end - at);
        EXPECT_EQ(line.rfind("-   [", 0), 0u) << line;
        EXPECT_NE(line.find("() ("), std::string::npos) << line;
        EXPECT_NE(line.find(") Ln:"), std::string::npos) << line;
        at = end + 2;
    }
    std::string callerTag;
    nookery::Caller().Tag(callerTag);
    EXPECT_EQ(callerTag, "[Caller]");
    FreeFunction();  // a free function: its file names it
    EXPECT_EQ(QFLog::logs().back(), "[QFLogTest] free");
}

TEST(QFLog, TheEditorFormWrapsTheColour) {
    EXPECT_EQ(QFLog::Compose("[A]", "msg", "green", true), "[A]  <color=green>msg</color> ");
    // Without a colour the editor form is the plain one, with no tags and no extra spaces.
    EXPECT_EQ(QFLog::Compose("[A]", "msg", "", true), "[A] msg");
    EXPECT_EQ(QFLog::Compose("[A]", "msg", "green", false), "[A] msg");
}
