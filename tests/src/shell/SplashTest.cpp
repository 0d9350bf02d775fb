// The splash scene on the simulated clock: the intro clip, the waving pair, the seals and first-time
// message, the parent gate holding the hand-over, and the hand-over to the main scene.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/device/OpenURL.h"
#include "engine/device/VideoPlayer.h"
#include "engine/input/InputSimulator.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/testing/Game.h"
#include "src/characters/MoffinSpineRigAnimationController.h"
#include "src/characters/TollaSpineRigAnimationController.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/shell/splash/SplashSceneManager.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/shell/ui/panels/ParentGatePanel.h"
#include "src/shell/ui/panels/WebPageSettings.h"

using namespace nookery;
using Quillforge::QFPlayerPrefs;

namespace {

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

// Each test builds one of these: it loads the splash in its own game and keeps a running time, so
// checks can name seconds since the start. Stepping, tapping and waiting for the hand-over all
// move that game's clock.
struct Splash {
    explicit Splash(bool seenBefore) : game(Options()) {
        game.LoadScene("Splash");
        // The flag goes in after the load and before the first step, so the case counts on the
        // splash reading it later than that. With false nothing is written, and the key has to be
        // unset already.
        if (seenBefore) QFPlayerPrefs::SetBool(SplashSceneManager::key, true);
        splash = game.Find<SplashSceneManager>();
    }
    static engine::testing::GameOptions Options() {
        engine::testing::GameOptions o;
        o.runStartupHooks = true;
        return o;
    }
    // Steps to `seconds` since the splash started.
    void At(double seconds) { game.StepSeconds(seconds - elapsed), elapsed = seconds; }
    // A null reference counts as not shown, and so does an object that is active itself but sits
    // under an inactive parent.
    bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    // A finger on the middle of a shown object's rectangle, as the player would tap it.
    void Tap(const std::string& name) {
        engine::GameObject* go = game.FindObject(name);
        // A failed assert here leaves Tap alone, not the calling test, which carries on and fails
        // again at its next check.
        ASSERT_NE(go, nullptr) << name << " is not shown";
        auto* rt = go->GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rt, nullptr);
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        engine::InputSimulator input;
        // Corners 0 and 2 lie on a diagonal, so their average is the centre: (100, 40) and (300,
        // 80) give a tap at (200, 60).
        input.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        // The tap uses up two frames of 1/60 s. Counting them keeps later times exact: after a tap
        // at 5.5, At(6.5) steps about 0.967 s, not a full second.
        elapsed += 2.0 / 60.0;
    }
    // Returns false if the splash is still active when the limit runs out. The time spent here is
    // not added to `elapsed`, so At has no true base afterwards.
    bool HandsOver() {
        return game.StepUntil([] { return Active() != "Splash"; }, 120);
    }

    engine::testing::Game game;
    // Points into the loaded scene and owns nothing; the tests stop using it once the hand-over
    // has happened.
    SplashSceneManager* splash = nullptr;
    // At takes an absolute time and steps the difference, so At(5.9) then At(6.2) steps 0.3 s. The
    // times given must rise from call to call.
    double elapsed = 0;
};

TEST(Splash, TheIntroClipPlaysAtOnceAndItsEndHidesIt) {
    Splash s(true);
    ASSERT_NE(s.splash, nullptr);
    s.At(0.1);
    ASSERT_TRUE(s.Shown(s.splash->videoPlayer));
    auto* player = s.splash->videoPlayer->GetComponent<engine::VideoPlayer>();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->length(), 6.0);
    s.At(5.9);
    EXPECT_TRUE(s.Shown(s.splash->videoPlayer));
    s.At(6.2);
    EXPECT_FALSE(s.Shown(s.splash->videoPlayer)) << "the end hides the player";
    EXPECT_EQ(Active(), "Splash") << "the load does not follow the clip";
}

TEST(Splash, TollaAndMoffinWaveFromTheRightEdge) {
    Splash s(true);
    s.At(0.1);
    engine::Camera* cam = engine::Camera::main();
    // The right edge in world units, less the camera's x, is half the visible width. If that is 8
    // and both scales are 1, Tolla is expected at 8.1 and Moffin at 7.3.
    float half = cam->ScreenToWorldPoint({static_cast<float>(cam->pixelWidth()), 0, 10}).x - cam->transform()->position().x;
    engine::Transform* tolla = s.splash->tolla->transform();
    engine::Transform* moffin = s.splash->moffin->transform();
    EXPECT_NEAR(tolla->position().x, half + tolla->localScale().x / 2 - 0.4f, 1e-3);
    EXPECT_NEAR(moffin->position().x, half + moffin->localScale().x / 2 - 1.2f, 1e-3);
    EXPECT_FLOAT_EQ(tolla->position().z, s.splash->zPosition);
    s.At(0.5);
    // The state is compared with the trigger's own text, so the controller's wave state must carry
    // the same name as its trigger.
    EXPECT_EQ(s.splash->tolla->animator->CurrentStateName(), s.splash->tolla->edgeWaveTrigger);
}

TEST(Splash, OnTheFirstLaunchItWaitsForTheMessageThenTheFullNineSeconds) {
    Splash s(false);
    s.At(4.9);
    EXPECT_FALSE(s.Shown(s.splash->firstTimeObject));
    EXPECT_FALSE(s.Shown(s.splash->GDPRSeal));
    s.At(5.1);
    EXPECT_TRUE(s.Shown(s.splash->firstTimeObject));
    EXPECT_TRUE(s.Shown(s.splash->GDPRSeal));
    EXPECT_TRUE(s.Shown(s.splash->COPPASeal));
    // Far past nine seconds, so a hand-over timed from the start of the splash would show here.
    s.At(30);
    EXPECT_EQ(Active(), "Splash") << "the message holds the splash";

    s.splash->DismissMessage();
    EXPECT_FALSE(s.Shown(s.splash->firstTimeObject));
    EXPECT_TRUE(QFPlayerPrefs::GetBool(SplashSceneManager::key)) << "saved at once";
    // Dismissed at 30, the splash is due to leave at 39, and 38.8 is just short of that.
    s.At(38.8);
    EXPECT_EQ(Active(), "Splash") << "5 s and 4 s again";
    EXPECT_TRUE(s.HandsOver());
    EXPECT_EQ(engine::FindObjectsOfType<PanelManager>(true).size(), 1u) << "the splash's own panel manager went";
}

// Real pointer input through the splash's own event system and canvas.
TEST(Splash, AFingerOnTheTickDismissesTheMessageAndASealOpensTheGate) {
    {
        Splash s(false);
        s.At(5.5);
        ASSERT_TRUE(s.Shown(s.splash->firstTimeObject));
        s.Tap("DismissButton");
        s.At(6.5);
        EXPECT_FALSE(s.Shown(s.splash->firstTimeObject));
        EXPECT_TRUE(QFPlayerPrefs::GetBool(SplashSceneManager::key));
        // The tap ended near 5.53, which puts the hand-over near 14.53.
        s.At(14.3);
        EXPECT_EQ(Active(), "Splash") << "5 s and 4 s from the tap";
        EXPECT_TRUE(s.HandsOver());
    }
    {
        Splash s(true);
        s.At(5.5);
        s.Tap("COPPASeal");
        s.At(6.5);
        auto* gate = PanelManager::Instance()->GetPanel<ParentGatePanel>();
        ASSERT_NE(gate, nullptr);
        EXPECT_TRUE(gate->isActiveAndEnabled());
        EXPECT_EQ(gate->url, WebPageSettings::Get().privacyCertification);
    }
}

TEST(Splash, LaterLaunchesHandOverAtNineSecondsUnlessAGateIsOpen) {
    {
        Splash s(true);
        s.At(8.8);
        EXPECT_FALSE(s.Shown(s.splash->firstTimeObject));
        EXPECT_TRUE(s.Shown(s.splash->GDPRSeal));
        EXPECT_EQ(Active(), "Splash");
        EXPECT_TRUE(s.HandsOver());
    }
    {
        Splash s(true);
        // Recording starts before the seal is pressed, so the single entry expected below is the
        // page opened by the right answer.
        engine::WebPages::Record(true);
        s.At(6);
        s.splash->SealButtonPressed();
        auto* gate = PanelManager::Instance()->GetPanel<ParentGatePanel>();
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->url, WebPageSettings::Get().privacyCertification);
        s.At(15);
        EXPECT_EQ(Active(), "Splash") << "held by the open gate";
        // The right answer does two things: it opens the page and lets go of the splash, which is
        // already past its nine seconds.
        gate->ButtonClicked(gate->correctButton);
        ASSERT_EQ(engine::WebPages::Recorded().size(), 1u);
        EXPECT_EQ(engine::WebPages::Recorded()[0][1], WebPageSettings::Get().privacyCertification);
        EXPECT_TRUE(s.HandsOver());
    }
}

TEST(Splash, ASplashMissingItsPartsStillHandsOver) {
    engine::LogCapture log;
    Splash s(false);
    // The parts are cleared before the first step, so the splash meets the nulls when its timed
    // steps reach them. With no message object there is nothing to dismiss, and even a first
    // launch must not wait.
    s.splash->firstTimeObject = nullptr;
    s.splash->GDPRSeal = nullptr;
    s.splash->tolla = nullptr;
    s.splash->videoPlayer = nullptr;
    s.At(8.8);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tolla"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "seal"));
    EXPECT_TRUE(s.HandsOver());
}

}  // namespace
