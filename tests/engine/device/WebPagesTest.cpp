/*
 * Checks the calls that leave the game for the desktop: opening web addresses, asking for a review
 * and copying text. Each test runs beside a game held by the fixture, and stepping that game is
 * what collects an ended opener process and delivers the review answers. Addresses are either
 * recorded as argument lists or handed to a substitute opener program, and refusals are read from
 * the captured log. The settings go through static calls, so a test makes them before the call
 * they affect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/Log.h"
#include "engine/device/Clipboard.h"
#include "engine/device/OpenURL.h"
#include "engine/device/ReviewFlow.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace {

struct WebPagesTest : ::testing::Test {
    engine::testing::Game game;
};

TEST_F(WebPagesTest, OnlyWellFormedWebAddressesReachTheOpener) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/privacy?lang=en#top", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/", true},
        {"https://user@example.org:8080/x", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a page", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\x7f", false},
        {"--new-window", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.org", false},
        {"mailto:someone@example.org", false},
        {"httpsx://example.org", false},
    };
    // Recording comes first, so that the four accepted addresses can be read back in the order of
    // the cases.
    WebPages::Record(true);
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(OpenURL(c.url), c.opens) << "\"" << c.url << "\"";
        EXPECT_EQ(log.Contains(LogLevel::Error, "refused"), !c.opens) << c.url;
    }
    // Fatal on a mismatch, because the next check reads element 0.
    ASSERT_EQ(WebPages::Recorded().size(), 4u);
    EXPECT_EQ(WebPages::Recorded()[0], (std::vector<std::string>{"xdg-open", "https://example.org/privacy?lang=en#top"}))
        << "the address is one argument of its own";
}

TEST_F(WebPagesTest, AMissingOpenerIsAFailureAndARealOneIsReapedLater) {
    LogCapture log;
    WebPages::SetOpener("nookery-no-such-opener");
    EXPECT_FALSE(OpenURL("https://example.org"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nookery-no-such-opener"));
    EXPECT_EQ(WebPages::Running(), 0);

    // A stand-in opener that ignores its argument and ends at once; the address is never run by a shell.
    WebPages::SetOpener("true");
    EXPECT_TRUE(OpenURL("https://example.org/;touch${IFS}/tmp/nookery-shell-ran"));
    EXPECT_EQ(WebPages::Running(), 1);
    // The frames never wait for it: it is collected on the first frame after it has ended.
    for (int i = 0; i < 500 && WebPages::Running() > 0; ++i) {
        // 500 rounds of 10 ms give the process about 5 s to end; after that the check below fails
        // instead of the test hanging.
        game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(WebPages::Running(), 0);
}

TEST_F(WebPagesTest, TheDesktopReviewFlowAnswersUnavailableOnALaterFrame) {
    std::optional<ReviewErrorCode> got;
    // Starts true, so the false expected later can only come from a callback that ran without
    // info.
    bool hadInfo = true;
    ReviewFlow::RequestReviewFlow([&](ReviewErrorCode e, std::optional<ReviewInfo> info) {
        got = e;
        hadInfo = info.has_value();
    });
    EXPECT_FALSE(got) << "asynchronous";
    game.Step();
    EXPECT_EQ(got, ReviewErrorCode::Unavailable);
    EXPECT_FALSE(hadInfo);

    // LaunchReviewFlow takes a ReviewInfo, so the request has to be told to succeed first; the
    // launch itself still answers Unavailable, yet it is counted.
    ReviewFlow::SetRequestAnswer(ReviewErrorCode::NoError);
    std::optional<ReviewInfo> info;
    ReviewFlow::RequestReviewFlow([&](ReviewErrorCode, std::optional<ReviewInfo> i) { info = i; });
    game.Step();
    ASSERT_TRUE(info);
    std::optional<ReviewErrorCode> launched;
    ReviewFlow::LaunchReviewFlow(*info, [&](ReviewErrorCode e) { launched = e; });
    game.Step();
    EXPECT_EQ(launched, ReviewErrorCode::Unavailable);
    EXPECT_EQ(ReviewFlow::Launches(), 1);
}

TEST_F(WebPagesTest, TheClipboardKeepsTextHeadless) {
    Clipboard::SetText("Error: line one\nLog: line two");
    EXPECT_EQ(Clipboard::GetText(), "Error: line one\nLog: line two");
}

}  // namespace
