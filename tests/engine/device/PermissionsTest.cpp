/*
 * Simulates the permission dialog of a device on the desktop and checks what the game sees before,
 * during and after it. A test sets the current state and the answer the dialog will give, makes a
 * request, then steps one frame to have it answered. The request pauses the application and the
 * answer resumes it, and a watching behaviour records the permission at both moments.
 */
#include <gtest/gtest.h>

#include "engine/device/Permissions.h"
#include "engine/reflect/FieldIO.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace {
class PauseWatcher : public Behaviour {
    ENGINE_OBJECT_INLINE(PauseWatcher, Behaviour)
public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override {
        // The permission is read inside the callback, so the text shows whether the answer was
        // already in force when the game was told.
        seen.push_back(std::string(paused ? "paused" : "resumed") +
                       (Permissions::CheckPermission("CAMERA") ? " granted" : " not granted"));
    }
};
}  // namespace

TEST(Permissions, DesktopGrantsEverythingByDefault) {
    engine::testing::Game game;
    EXPECT_TRUE(Permissions::CheckPermission("WRITE_EXTERNAL_STORAGE"));
    // Being granted by default does not count as having been requested.
    EXPECT_FALSE(Permissions::HasRequestedPermission("WRITE_EXTERNAL_STORAGE"));
    EXPECT_EQ(Permissions::RequestPermission("WRITE_EXTERNAL_STORAGE"), "granted");
    EXPECT_EQ(Permissions::PendingRequests(), 0);
}

TEST(Permissions, ARequestIsAnsweredAFrameLaterLikeADeviceDialog) {
    struct Case {
        // NotAsked as an answer stands for a dialog that closes without a grant: the permission
        // stays off, yet the request is remembered.
        PermissionAnswer answer;
        bool grantedAfter;
        const char* resumed;
    };
    for (Case c : {Case{PermissionAnswer::Granted, true, "resumed granted"},
                   Case{PermissionAnswer::Denied, false, "resumed not granted"},
                   Case{PermissionAnswer::NotAsked, false, "resumed not granted"}}) {
        // Each pass has its own Game, watcher and list of answers, so nothing recorded for one
        // case counts in the next.
        engine::testing::Game game;
        auto* w = GameObject::Create("W")->AddComponent<PauseWatcher>();
        // The state is what holds now and the answer is what the dialog will give later. The state
        // must be set first because the desktop default is granted.
        Permissions::SetState("CAMERA", PermissionAnswer::NotAsked);
        Permissions::SetAnswer("CAMERA", c.answer);
        std::vector<std::pair<std::string, bool>> answered;
        Permissions::Get().requestAnswered.Add([&](const std::string& p, bool g) { answered.push_back({p, g}); });
        EXPECT_FALSE(Permissions::CheckPermission("CAMERA"));
        EXPECT_FALSE(Permissions::HasRequestedPermission("CAMERA"));
        game.Step();
        EXPECT_EQ(Permissions::RequestPermission("CAMERA"), "shown");
        // No frame has passed since the request, so the pause arrives inside RequestPermission
        // itself.
        EXPECT_EQ(w->seen, std::vector<std::string>{"paused not granted"});
        EXPECT_FALSE(Permissions::CheckPermission("CAMERA"));  // not before the dialog closes
        game.Step();
        // The resumed entry already reads the new state, so the answer is stored before the game
        // is told to go on.
        EXPECT_EQ(w->seen, (std::vector<std::string>{"paused not granted", c.resumed}));
        EXPECT_EQ(Permissions::CheckPermission("CAMERA"), c.grantedAfter);
        EXPECT_TRUE(Permissions::HasRequestedPermission("CAMERA"));
        EXPECT_EQ(answered, (std::vector<std::pair<std::string, bool>>{{"CAMERA", c.grantedAfter}}));
        EXPECT_EQ(Permissions::PendingRequests(), 0);
    }
}

TEST(Permissions, TwoRequestsShareOneDialogAndADeniedStateStaysDenied) {
    engine::testing::Game game;
    Permissions::SetState("CAMERA", PermissionAnswer::Denied);
    Permissions::SetAnswer("CAMERA", PermissionAnswer::Denied);
    Permissions::SetState("MIC", PermissionAnswer::NotAsked);
    // A denied state counts as requested even though this test has made no request yet.
    EXPECT_TRUE(Permissions::HasRequestedPermission("CAMERA"));
    auto* w = GameObject::Create("W")->AddComponent<PauseWatcher>();
    Permissions::RequestPermission("CAMERA");
    Permissions::RequestPermission("MIC");
    // The second request joins the first in waiting, and the single frame below answers both.
    EXPECT_EQ(Permissions::PendingRequests(), 2);
    game.Step();
    EXPECT_EQ(w->seen.size(), 2u);  // one pause, one resume
    EXPECT_FALSE(Permissions::CheckPermission("CAMERA"));
    EXPECT_TRUE(Permissions::CheckPermission("MIC"));  // the default answer grants
    EXPECT_EQ(Permissions::RequestLog(), (std::vector<std::string>{"CAMERA", "MIC"}));
}
