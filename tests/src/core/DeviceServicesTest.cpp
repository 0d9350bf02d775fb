/*
 * Checks milestone gating, orientation polling, permission requests and the detection of TV input
 * against simulated device state. Each test creates its own Game, sets the fake platform, screen
 * or permission answers, and then steps frames so that polls and pending answers can run. Several
 * of these settings are static and outlive a single test, which is why some tests put them back at
 * the end.
 */
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/app/Platform.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/device/Permissions.h"
#include "src/core/MilestoneManager.h"
#include "src/core/OrientationChecker.h"
#include "src/core/PermissionManager.h"

using namespace nookery;
using M = MilestoneManager::Milestone;
using O = DeviceOrientation;

TEST(MilestoneManager, ContentShowsFromItsMilestoneOn) {
    engine::testing::Game game;
    auto* m = engine::GameObject::Create("Milestones")->AddComponent<MilestoneManager>();
    EXPECT_EQ(MilestoneManager::Instance(), m);
    m->currentMilestone = M::TW5;
    EXPECT_TRUE(m->CanShowItemCheck(M::None));
    EXPECT_TRUE(m->CanShowFeatureCheck(M::Legacy));
    EXPECT_FALSE(m->CompareTag(M::MS_21));
    // This already holds although no frame has been stepped.
    EXPECT_TRUE(m->initialized);
    // Listing the current milestone as omitted hides even content that an earlier check allowed,
    // while an empty list hides nothing.
    std::vector<M> omitted{M::TW5};
    EXPECT_FALSE(m->CanShowFeatureCheck(M::Legacy, &omitted));
    std::vector<M> none;
    EXPECT_TRUE(m->CompareTagWithOmitted(M::Legacy, &none));
    // With false the current milestone stays TW5; only the call with true replaces it, after which
    // MS_21 items show.
    m->UpdateCurrentMilestone(M::MS_21, false);
    EXPECT_EQ(m->CurrentMilestone(), M::TW5);
    m->UpdateCurrentMilestone(M::MS_21, true);
    EXPECT_TRUE(m->CanShowItemCheck(M::MS_21));
}

TEST(OrientationChecker, ReportsOrientationAndSizeChangesEveryTenthOfASecond) {
    engine::testing::Game game;
    engine::Screen::SetSize(1280, 720);
    O device = O::LandscapeLeft;
    // The source reads device by reference, so assigning to it below acts like turning the device
    // before the next poll.
    OrientationChecker::SetDeviceOrientationSource([&] { return device; });
    std::vector<O> heard;
    OrientationChecker::OnOrientationChange().Add([&](O o) { heard.push_back(o); });
    OrientationChecker::Initialize();
    EXPECT_EQ(heard, std::vector<O>{O::LandscapeLeft});  // the first poll always reports
    engine::Time::SetTimeScale(0);                       // the poll runs on real time
    device = O::LandscapeRight;
    game.StepFrames(7);  // 0.117 s
    EXPECT_EQ(heard, (std::vector<O>{O::LandscapeLeft, O::LandscapeRight}));
    device = O::FaceUp;  // never supported: nothing
    game.StepSeconds(0.3);
    EXPECT_EQ(heard.size(), 2u);
    device = O::Portrait;  // the screen may not rotate there
    game.StepSeconds(0.3);
    EXPECT_EQ(heard.size(), 2u);
    // The device is still in Portrait, so the report carries the fallback LandscapeLeft and not
    // the LandscapeRight that was heard last.
    engine::Screen::SetSize(1024, 768);  // a size change reports, with the fallback for an unsupported one
    game.StepSeconds(0.2);
    EXPECT_EQ(heard, (std::vector<O>{O::LandscapeLeft, O::LandscapeRight, O::LandscapeLeft}));
    device = O::LandscapeLeft;
    // The orientation equals the last one reported, so the fourth report comes from the new size
    // alone.
    engine::Screen::SetSize(800, 600);
    game.StepSeconds(0.2);
    EXPECT_EQ(heard.back(), O::LandscapeLeft);
    EXPECT_EQ(heard.size(), 4u);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(OrientationChecker::Orientation(), O::LandscapeLeft);
    // With LandscapeLeft switched off, the supported orientation becomes LandscapeRight although
    // the device is held to the left.
    engine::Screen::autorotateToLandscapeLeft = false;
    EXPECT_EQ(OrientationChecker::GetSupportedOrientation(), O::LandscapeRight);
    engine::Screen::autorotateToLandscapeLeft = true;
    engine::Screen::Reset();
}

TEST(PermissionManager, GrantedRunsAtOnceAndPendingRequestsAreAnsweredOnReturn) {
    engine::testing::Game game;
    PermissionManager::Init();
    ASSERT_NE(PermissionManager::Instance(), nullptr);
    EXPECT_EQ(PermissionManager::Instance()->gameObject()->name, "QFPermissionManager");
    std::vector<std::string> got;
    // This permission is already granted, so the callback runs inside the call and nothing is left
    // pending.
    PermissionManager::TryRequestPermission(PermissionManager::WRITE_EXTERNAL_STORAGE, [&] { got.push_back("ok"); });
    EXPECT_EQ(got, std::vector<std::string>{"ok"});
    EXPECT_EQ(PermissionManager::PendingCount(), 0);

    engine::Permissions::SetState("CAMERA", engine::PermissionAnswer::NotAsked);
    engine::Permissions::SetAnswer("CAMERA", engine::PermissionAnswer::NotAsked);  // dismissed
    engine::Permissions::SetState("MIC", engine::PermissionAnswer::NotAsked);
    PermissionManager::TryRequestPermission(
        "CAMERA", [&] { got.push_back("camera"); },
        [&] {
            got.push_back("camera denied");
            // A request from inside an answer waits for the next return.
            PermissionManager::TryRequestPermission("MIC", [&] { got.push_back("mic"); });
        });
    EXPECT_EQ(PermissionManager::PendingCount(), 1);
    game.Step();  // the dialog closes, the game returns to the foreground
    EXPECT_EQ(got, (std::vector<std::string>{"ok", "camera denied"}));
    // CAMERA has been answered; the one request still pending is MIC, added from inside the
    // denial. Answering must therefore cope with the pending requests growing while callbacks run.
    EXPECT_EQ(PermissionManager::PendingCount(), 1);
    game.StepFrames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"ok", "camera denied", "mic"}));
    EXPECT_TRUE(PermissionManager::HasRequestedPermission("CAMERA"));
}

TEST(PlatformDetection, ATvBoxModelSetsTvInput) {
    // The match ignores case and position: "aft" in the middle of a model name counts. The last
    // model also shows that the static flag goes back to false.
    for (auto [model, tv] : {std::pair{"AFTMM", true}, {"Fire aft box", true}, {"Pixel 7", false}}) {
        engine::testing::Game game;
        engine::PlatformInfo info;
        info.deviceModel = model;
        // The platform must be set before the component is added, because the flag is read
        // straight afterwards without a Step.
        engine::Platform::Set(info);
        engine::GameObject::Create("P")->AddComponent<PlatformDetection>();
        EXPECT_EQ(PlatformDetection::IsTVInput, tv) << model;
    }
    engine::Platform::Reset();
}
