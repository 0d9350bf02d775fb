// Canvas effects (the experience trail and sticker burst), the long-tap ring, and tooltips.
#include "UITestKit.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/ui/effects/CanvasPFXManager.h"
#include "src/shell/ui/effects/CursorIconUIManager.h"
#include "src/shell/ui/effects/TooltipShow.h"

using namespace uikit;
using engine::Vector2;
using engine::Vector3;

namespace {

// An orthographic size of 5 shows 10 world units over the screen's height. At 1280 x 720 that is
// 72 pixels a unit, with world (0, 0) at screen (640, 360), and the expected positions below rest
// on this. The leading comma joins the text to the objects before it.
const char* kCamera = R"(,
  { "id": 2, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 5 } ] })";

// The effects under the canvas: the bar tip (screen 1180, 660), the trail and the burst with their particles.
const char* kEffects = R"(,
  { "id": 20, "name": "BarTip", "parent": 10,
    "components": [ { "type": "RectTransform", "anchoredPosition": [540, 300], "sizeDelta": [10, 10] } ] },
  { "id": 30, "name": "CanvasPFX", "parent": 10, "active": false, "components": [
      { "type": "RectTransform" },
      { "type": "CanvasPFXManager", "TaskXPBarTip": "#20", "XPStickerBurstTransform": "#31",
        "XPTrailTransform": "#32", "FTUClickPFXRT": "#34" } ] },
  { "id": 31, "name": "Burst", "parent": 30, "components": [ { "type": "RectTransform" },
      { "type": "ParticleSystem", "main": { "duration": 0.6, "looping": false } } ] },
  { "id": 32, "name": "Trail", "parent": 30, "components": [ { "type": "RectTransform" } ] },
  { "id": 33, "name": "TrailSparks", "parent": 32, "components": [ { "type": "ParticleSystem" } ] },
  { "id": 34, "name": "TutorialTap", "parent": 30, "components": [ { "type": "RectTransform" },
      { "type": "ParticleSystem", "main": { "duration": 0.5, "looping": false, "playOnAwake": false },
        "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": 12 } ] } } ] })";

class Effects : public ShellUITest {
protected:
    void SetUp() override {
        ShellUITest::SetUp();
        // Each group holds a single clip, so a play can draw just that one and the tests can
        // compare the clip names exactly.
        engine::Resources::LoadAssetFromText("Audio/Generic_SFX", R"({"type": "QFAudioBank", "groups": [
          {"name": "SuccessFanfareJumpinJacks", "clips": [{"clip": {"name": "Fanfare", "type": "tone", "duration": 0.2}}]},
          {"name": "MinigameBoxOpen", "clips": [{"clip": {"name": "BoxOpen", "type": "tone", "duration": 0.1}}]},
          {"name": "MinigameBoxClose", "clips": [{"clip": {"name": "BoxClose", "type": "tone", "duration": 0.1}}]}]})");
    }
    // Screen point of a transform under the overlay canvas (its world units are pixels).
    static Vector2 Screen(engine::Transform* t) { return {t->position().x, t->position().y}; }
};

}  // namespace

// The expected times from the call are: held until 1 s, at the bar tip by 2 s, switched off at 4
// s. The steps land at 0.95, 1.5, 2.05, 3.85 and 4.15 s, close to either side of those moments.
TEST_F(Effects, TheTrailShowsAtItsStartFliesToTheBarTipInOneSecondAndGoesAfterTwoMore) {
    Load(CanvasScene(std::string(kCamera) + kEffects));
    game->Step();
    auto* fx = nookery::CanvasPFXManager::Instance();
    ASSERT_NE(fx, nullptr);
    // The trail is reached through its parent because it is switched off at this point.
    auto* trail = game->FindObject("CanvasPFX")->transform()->Find("Trail");
    EXPECT_FALSE(trail->gameObject()->activeSelf());  // switched off when the manager woke

    bool done = false;
    fx->InitXPTrail({-4, -2.5f, 0}, [&] { done = true; });  // world: screen (640 - 4 * 72, 360 - 2.5 * 72)
    EXPECT_TRUE(trail->gameObject()->activeSelf());
    EXPECT_EQ(TakeSounds(), (Strings{"Fanfare"}));
    Vector2 start{640 - 288, 360 - 180}, tip{1180, 660};
    EXPECT_NEAR(Screen(trail).x, start.x, 0.5f);
    EXPECT_NEAR(Screen(trail).y, start.y, 0.5f);
    game->StepSeconds(0.95);
    EXPECT_NEAR(Screen(trail).x, start.x, 0.5f);  // held at the start for a second
    game->StepSeconds(0.55);                      // about half-way through the flight
    // Half-way from 352 to 1180 is 766. The 40 pixels of slack allow for the frame on which the
    // flight begins.
    EXPECT_NEAR(Screen(trail).x, start.x + (tip.x - start.x) * 0.5f, 40.0f);
    game->StepSeconds(0.55);
    EXPECT_NEAR(Screen(trail).x, tip.x, 0.5f);
    EXPECT_NEAR(Screen(trail).y, tip.y, 0.5f);
    game->StepSeconds(1.8);
    EXPECT_TRUE(trail->gameObject()->activeSelf());
    EXPECT_FALSE(done);
    game->StepSeconds(0.3);
    EXPECT_FALSE(trail->gameObject()->activeSelf());
    EXPECT_TRUE(done);
}

// Both calls share one trail object, but each keeps its own timing and callback. The first ends at
// 4 s and hides the object while the second, begun at 0.5 s, still has until 4.5 s.
TEST_F(Effects, ASecondTrailMovesTheSameObjectAndTheFirstStillEndsIt) {
    Load(CanvasScene(std::string(kCamera) + kEffects));
    game->Step();
    auto* fx = nookery::CanvasPFXManager::Instance();
    auto* trail = game->FindObject("CanvasPFX")->transform()->Find("Trail");
    int done = 0;
    fx->InitXPTrail({-4, 0, 0}, [&] { ++done; });
    game->StepSeconds(0.5);
    // Adding 10 instead of 1 tells the callbacks apart: 1 means the first has run, and 11 means
    // both have, once each.
    fx->InitXPTrail({4, 0, 0}, [&] { done += 10; });
    EXPECT_NEAR(Screen(trail).x, 640 + 288, 0.5f);
    game->StepSeconds(3.6);  // the first one is over
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(trail->gameObject()->activeSelf());
    game->StepSeconds(0.6);
    EXPECT_EQ(done, 11);
}

TEST_F(Effects, TheBurstShowsForItsParticleSystemsDurationAndTheTutorialTapReplays) {
    Load(CanvasScene(std::string(kCamera) + kEffects));
    game->Step();
    auto* fx = nookery::CanvasPFXManager::Instance();
    auto* burst = game->FindObject("CanvasPFX")->transform()->Find("Burst");
    // The burst takes a world position, so the origin lands at screen x 640, while the tutorial
    // tap further down takes screen pixels directly.
    fx->InitXPBurst({0, 0, 0});
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    EXPECT_NEAR(Screen(burst).x, 640, 0.5f);
    game->StepSeconds(0.5);
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    // This makes 0.65 s in all, just past the 0.6 s duration set in the scene text.
    game->StepSeconds(0.15);
    EXPECT_FALSE(burst->gameObject()->activeSelf());

    auto* tap = game->FindObject("TutorialTap")->GetComponent<engine::ParticleSystem>();
    fx->PlayFTUPFX({200, 100});
    game->Step();
    EXPECT_NEAR(Screen(tap->transform()).x, 200, 0.5f);
    EXPECT_TRUE(tap->isPlaying());
    // The emission rate is 0 and there is one burst of 12 at time zero, so the count is exact. If
    // the second play kept the old particles it would read 24.
    EXPECT_EQ(tap->particleCount(), 12);
    fx->PlayFTUPFX({300, 100});  // starts over: the old particles go
    game->Step();
    EXPECT_EQ(tap->particleCount(), 12);
}

namespace {
// The ring's colour ends in alpha 80 in hex, which is 128 of 255; the restart check compares
// against that. The completion particles do not play on awake, so finding them playing proves that
// the full ring started them. Prop lies outside the canvas and gives the tween test something
// unrelated to move.
const char* kRing = R"(,
  { "id": 40, "name": "Cursor", "parent": 10, "components": [ { "type": "RectTransform" },
      { "type": "CursorIconUIManager", "longTapCursorRadialHolder": "#41", "longTapCursorRadial": "#42/Image",
        "longTapCompletionPFX": "#43/ParticleSystem" } ] },
  { "id": 41, "name": "RingHolder", "parent": 40, "components": [ { "type": "RectTransform" } ] },
  { "id": 42, "name": "Ring", "parent": 41, "components": [ { "type": "RectTransform", "sizeDelta": [160, 160] },
      { "type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "color": "#FFD84080" } ] },
  { "id": 43, "name": "RingDone", "parent": 41, "components": [ { "type": "RectTransform" },
      { "type": "ParticleSystem", "main": { "duration": 0.5, "looping": false, "playOnAwake": false } } ] },
  { "id": 50, "name": "Prop", "components": [] })";
}  // namespace

TEST_F(Effects, TheRingFillsUnderThePointerOverTheLongTapTimeAndFadesOut) {
    Load(CanvasScene(std::string(kCamera) + kRing));
    auto* cursor = nookery::CursorIconUIManager::Instance();
    ASSERT_NE(cursor, nullptr);
    auto* ring = game->FindObject("Ring")->GetComponent<engine::ui::Image>();
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.0f);
    input.MoveTo({300, 200});
    game->Step();
    // Over a tap time of 2 s the fill is elapsed time divided by 2: 0.5 after 1 s, 0.75 after 1.5
    // s, and held at 1 by 2.05 s.
    cursor->StartLongTapCursorRadial(2.0f);
    game->StepSeconds(1.0);
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.02f);
    EXPECT_NEAR(Screen(game->FindObject("RingHolder")->transform()).x, 300, 0.5f);
    input.MoveTo({500, 250});  // it follows the finger
    game->StepSeconds(0.5);
    EXPECT_NEAR(Screen(game->FindObject("RingHolder")->transform()).x, 500, 0.5f);
    EXPECT_NEAR(ring->fillAmount, 0.75f, 0.02f);
    game->StepSeconds(0.55);
    EXPECT_FLOAT_EQ(ring->fillAmount, 1.0f);
    EXPECT_TRUE(game->FindObject("RingDone")->GetComponent<engine::ParticleSystem>()->isPlaying());
    game->StepSeconds(0.1);
    EXPECT_FLOAT_EQ(ring->color.r, 1.0f);  // white at once
    EXPECT_GT(ring->color.a, 0.2f);
    // By now 0.55 s have passed since the ring was seen full, and the fade must be over.
    game->StepSeconds(0.45);
    EXPECT_FLOAT_EQ(ring->color.a, 0.0f);

    // Started again it shows its own colour from empty; stopped it empties.
    cursor->StartLongTapCursorRadial(2.0f);
    // The last run left the ring white with no alpha, so the start itself has to put the colour
    // back; no frame is stepped before this check.
    EXPECT_FLOAT_EQ(ring->color.a, 128.0f / 255.0f);
    game->StepSeconds(0.5);
    cursor->StopLongTapCursorRadial();
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.0f);
    EXPECT_FALSE(cursor->longTapCursorRoutine);
    // Waiting half a second more shows that nothing left over from the stopped run goes on filling
    // the ring.
    game->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.0f);
}

TEST_F(Effects, StartingTheRingStopsOnlyItsOwnTweens) {
    Load(CanvasScene(std::string(kCamera) + kRing));
    auto* cursor = nookery::CursorIconUIManager::Instance();
    auto* prop = game->FindObject("Prop")->transform();
    engine::Tween glide = engine::Tween::MoveX(prop, 5.0f, 1.0f);  // a room glide, a panel's animation, ...
    cursor->StartLongTapCursorRadial(0.2f);
    // The ring is full after 0.2 s, so at 0.4 s its fade is running on the Image while the 1 s
    // glide is not yet half done.
    game->StepSeconds(0.4);  // full: the fade runs
    EXPECT_TRUE(engine::Tween::IsTweening(game->FindObject("Ring")->GetComponent<engine::ui::Image>()));
    cursor->StartLongTapCursorRadial(3.0f);  // a new long tap while the fade and the glide run
    // The old fade has to stop on a restart, or it would go on draining the colour of the new
    // ring. Stopping all tweens would do that too, but would freeze the glide, which the next
    // check rules out.
    EXPECT_FALSE(engine::Tween::IsTweening(game->FindObject("Ring")->GetComponent<engine::ui::Image>()));
    EXPECT_TRUE(glide.IsPlaying());
    // This brings the glide to 1.1 s, past its full second.
    game->StepSeconds(0.7);
    EXPECT_FLOAT_EQ(prop->position().x, 5.0f);  // the glide went to its end
}

namespace {
// 800 x 400, an orthographic camera 10 units high: viewport x = (world x + 10) / 20.
const char* kSign = R"(,
  { "id": 60, "name": "Sign", "position": [-9, 0, 0], "components": [
      { "type": "Animator", "controller": "Animators/Tooltip" },
      { "type": "TooltipShow", "showDistance": 0.25 } ] })";
}  // namespace

TEST_F(Effects, ATooltipOpensInsideTheMarginClosesOutsideAndSoundsOncePerCrossing) {
    // The size is set before the scene loads. Its 2:1 shape makes the view 20 units wide, which
    // the viewport sums depend on.
    engine::Screen::SetSize(800, 400);
    Load(CanvasScene(std::string(kCamera) + kSign));
    auto* sign = game->FindObject("Sign");
    auto* tip = sign->GetComponent<nookery::TooltipShow>();
    auto* anim = sign->GetComponent<engine::Animator>();
    game->StepSeconds(0.1);
    // TakeSounds also empties the list, so each later check sees just the sounds made since the
    // one before.
    EXPECT_EQ(TakeSounds(), (Strings{"BoxClose"}));  // starting outside: one close sound
    EXPECT_FALSE(anim->GetBool("Show"));
    EXPECT_NEAR(tip->xPos, 0.05f, 1e-4f);

    struct Step {
        float x;
        bool shown;
        Strings sounds;
    };
    // The steps run in order on the same sign, and each expected sound depends on where the last
    // one left it. With a distance of 0.25 the tooltip shows from 0.25 to 0.75 of the width: x -5
    // gives 0.25 and x 5 gives 0.75, both still shown, while x 6 gives 0.8 and closes it. An empty
    // list means no edge was crossed.
    for (const Step& s : {Step{-5, true, {"BoxOpen"}},  // exactly on the margin: shown
                          Step{0, true, {}}, Step{5, true, {}}, Step{6, false, {"BoxClose"}}, Step{9, false, {}},
                          Step{4, true, {"BoxOpen"}}}) {
        sign->transform()->SetPosition({s.x, 0, 0});
        game->StepSeconds(0.1);
        EXPECT_EQ(anim->GetBool("Show"), s.shown) << s.x;
        EXPECT_EQ(TakeSounds(), s.sounds) << s.x;
    }
}
