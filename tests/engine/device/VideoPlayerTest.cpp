/*
 * Plays small clips described in JSON and checks their timing, events, sounds and drawing. The
 * fixture creates the sprite the clips use, loads the main clip and collects the player's time at
 * each end event. A test makes a player, calls Play, which builds the clip's elements as child
 * objects under content, and then steps the simulated clock. Curves can then be read directly from
 * those objects' transforms and renderers. The last test also renders the clip into a texture and
 * reads its pixels.
 */
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/art/Sprite.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/device/VideoPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace {

// A 2 s clip: a red square that grows from 0 to 1 over the first second and fades to half at the end, a
// star under it, and a sound at 0.5 s.
const char* kPop = R"({
  "type": "VideoClip", "length": 2, "viewSize": [4, 4], "background": [0, 1, 0, 1],
  "elements": [
    { "name": "Square", "sprite": "ClipRed", "position": [1, 0, 0],
      "curves": [ { "property": "localScale", "keys": [[0, [0, 0, 1]], [1, [1, 1, 1]]] },
                  { "component": "SpriteRenderer", "property": "color.a", "keys": [[1, 1], [2, 0.5]] } ] },
    { "name": "Star", "parent": "Square", "sprite": "ClipRed", "sortingOrder": 2 } ],
  "sounds": [ { "time": 0.5, "clip": { "type": "tone", "freq": 440, "duration": 0.3 } } ]
})";

// The Game is a member, so it exists before SetUp and outlives TearDown, which the sprite and clip
// calls in those two rely on.
class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clips refer to this sprite by name, so it must exist before one plays. At 20 pixels
        // and 10 pixels per unit it is 2 units wide.
        Sprite::Create("ClipRed", std::make_shared<Image>(20, 20, Color32{255, 0, 0, 255}), 10);
        // The cast gives null when the text does not yield a video clip, and the assertion then
        // stops the test before the pointer is used.
        clip = dynamic_cast<VideoClip*>(Resources::LoadAssetFromText("Clips/TestPop", kPop));
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override { Sprite::ClearAll(); }

    VideoPlayer* MakePlayer(bool playOnAwake = false) {
        GameObject* o = GameObject::Create("Intro");
        // The object stays inactive while the player is configured, so activation finds the clip,
        // the playOnAwake choice and the event handler in place.
        o->SetActive(false);
        auto* p = o->AddComponent<VideoPlayer>();
        p->clip = clip;
        p->playOnAwake = playOnAwake;
        // Storing the time lets a test check both how many ends were raised and where the clip
        // stood at each.
        p->loopPointReached.Add([this](VideoPlayer& v) { ends.push_back(v.time()); });
        o->SetActive(true);
        return p;
    }
    // Content must exist, so this is called after Play.
    Transform* Square(VideoPlayer* p) { return p->content()->transform()->Find("Square"); }

    engine::testing::Game game;  // 60 frames a second
    VideoClip* clip = nullptr;
    std::vector<double> ends;
};

TEST_F(VideoPlayerTest, PlaysTheClipsCurvesAndEndsOnItsLastFrame) {
    VideoPlayer* p = MakePlayer();
    EXPECT_DOUBLE_EQ(p->length(), 2.0);
    p->Play();
    ASSERT_NE(p->content(), nullptr);
    Transform* sq = Square(p);
    ASSERT_NE(sq, nullptr);
    EXPECT_NE(sq->Find("Star"), nullptr) << "an element lives under the element it names as parent";
    EXPECT_FLOAT_EQ(sq->localScale().x, 0.0f) << "the first frame is sampled by Play itself";
    EXPECT_FLOAT_EQ(sq->localPosition().x, 1.0f);

    game.StepSeconds(0.5);
    EXPECT_NEAR(p->time(), 0.5, 1e-6);
    // The scale runs from 0 to 1 over the first second, so half a second gives 0.5.
    EXPECT_NEAR(sq->localScale().x, 0.5f, 1e-3);
    EXPECT_TRUE(p->isPlaying());

    game.StepSeconds(1.0);
    // At 1.5 s the alpha is halfway between its keys of 1 at 1 s and 0.5 at 2 s, which gives 0.75.
    EXPECT_NEAR(sq->GetComponent<SpriteRenderer>()->color.a, 0.75f, 1e-3);
    EXPECT_TRUE(ends.empty());

    // The total is now 2.1 s, past the 2 s length, yet the event below reports exactly 2.0 because
    // the time is held at the end.
    game.StepSeconds(0.6);
    ASSERT_EQ(ends.size(), 1u) << "one end event";
    EXPECT_DOUBLE_EQ(ends[0], 2.0);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->content()->activeSelf()) << "the last frame stays up";
    EXPECT_NEAR(sq->GetComponent<SpriteRenderer>()->color.a, 0.5f, 1e-3);
    // Another second shows that a finished clip does not raise its end again.
    game.StepSeconds(1.0);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(VideoPlayerTest, ALoopingClipRaisesTheEndEveryLapAndGoesOn) {
    VideoPlayer* p = MakePlayer();
    p->isLooping = true;
    p->Play();
    // Two laps of 2 s leave 0.5 s of the third, hence two end events and a time of 0.5.
    game.StepSeconds(4.5);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_NEAR(p->time(), 0.5, 1e-3);
    EXPECT_NEAR(Square(p)->localScale().x, 0.5f, 1e-2) << "the next lap starts over";
}

TEST_F(VideoPlayerTest, RunsOnUnscaledTimeUnlessToldOtherwise) {
    VideoPlayer* p = MakePlayer();
    Time::SetTimeScale(0);
    p->Play();
    game.StepSeconds(0.5);
    EXPECT_NEAR(p->time(), 0.5, 1e-6) << "a paused game does not hold the clip";

    // Switched while playing, the clip holds at 0.5 s because scaled time is stopped; the later
    // 0.25 s at normal scale takes it to 0.75 s.
    p->unscaledTime = false;
    game.StepSeconds(0.5);
    EXPECT_NEAR(p->time(), 0.5, 1e-6);
    Time::SetTimeScale(1);
    game.StepSeconds(0.25);
    EXPECT_NEAR(p->time(), 0.75, 1e-6);
}

TEST_F(VideoPlayerTest, PlaysOnActivationStopsOnDeactivationAndPausesInPlace) {
    VideoPlayer* p = MakePlayer(/*playOnAwake*/ true);
    // No frame has been stepped, so playing begins within the activation itself.
    EXPECT_TRUE(p->isPlaying());
    game.StepSeconds(0.5);
    p->Pause();
    game.StepSeconds(0.5);
    EXPECT_NEAR(p->time(), 0.5, 1e-6);
    p->Play();
    game.StepSeconds(0.25);
    EXPECT_NEAR(p->time(), 0.75, 1e-6) << "a paused clip goes on from where it was";

    // Deactivation differs from Pause: it drops the position, so the next activation starts again
    // from 0.
    p->gameObject()->SetActive(false);
    EXPECT_FALSE(p->isPlaying());
    game.StepSeconds(3);
    EXPECT_TRUE(ends.empty()) << "a stopped clip never ends";
    p->gameObject()->SetActive(true);
    EXPECT_NEAR(p->time(), 0.0, 1e-9) << "shown again, it plays from the start";
    EXPECT_TRUE(p->isPlaying());

    p->Stop();
    // An explicit stop hides the content, whereas a clip that reaches its end leaves the last
    // frame visible.
    EXPECT_FALSE(p->content()->activeSelf());
    game.StepSeconds(3);
    EXPECT_TRUE(ends.empty());
}

TEST_F(VideoPlayerTest, TheClipsSoundsPlayAtTheirTimesUnlessMuted) {
    VideoPlayer* p = MakePlayer();
    p->Play();
    AudioSource* sound = p->content()->transform()->Find("Sound 0")->gameObject()->GetComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    game.StepSeconds(0.4);
    EXPECT_FALSE(sound->isPlaying());
    // At 0.6 s the tone that began at 0.5 s still has about 0.2 s of its 0.3 s left, so it can be
    // caught playing.
    game.StepSeconds(0.2);
    EXPECT_TRUE(sound->isPlaying());
    p->Stop();
    EXPECT_FALSE(sound->isPlaying());

    p->mute = true;
    p->Play();
    // The source is looked up again after the second Play, so the test does not depend on the
    // earlier content having been kept.
    sound = p->content()->transform()->Find("Sound 0")->gameObject()->GetComponent<AudioSource>();
    game.StepSeconds(0.6);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(VideoPlayerTest, AMissingClipOrBadCurveIsLoggedAndNobodyWaitsForever) {
    LogCapture log;
    VideoPlayer* p = MakePlayer();
    p->clip = nullptr;
    p->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no clip"));
    // With no clip there is nothing to play, but the end event still comes by the next frame, so
    // code waiting for it can go on.
    game.Step();
    EXPECT_EQ(ends.size(), 1u) << "the end comes at once";

    // The clip mixes an unknown property, a usable curve and a sound without a clip; it must load
    // in spite of the bad parts.
    auto* bad = dynamic_cast<VideoClip*>(Resources::LoadAssetFromText("Clips/TestBad", R"({
      "type": "VideoClip", "length": 1,
      "elements": [ { "name": "A", "sprite": "ClipRed",
        "curves": [ { "property": "wobble", "keys": [[0, 1], [1, 2]] },
                    { "property": "localPosition.x", "keys": [[0, 0], [1, 3]] } ] } ],
      "sounds": [ { "time": 0.1 } ] })"));
    ASSERT_NE(bad, nullptr);
    // The sound entry that names no clip is dropped during loading.
    EXPECT_TRUE(bad->sounds.empty());
    p->clip = bad;
    p->Play();
    EXPECT_TRUE(log.Contains("wobble"));
    game.StepSeconds(0.5);
    // The good curve runs from 0 to 3 over one second, so half a second gives 1.5.
    EXPECT_NEAR(p->content()->transform()->Find("A")->localPosition().x, 1.5f, 1e-3) << "the good curve still plays";
}

TEST_F(VideoPlayerTest, DrawsIntoARenderTextureThroughItsOwnCamera) {
    Screen::SetSize(64, 64);
    // The software backend lets the test read pixels, and the assertion ends the test early if it
    // cannot be used.
    ASSERT_TRUE(RenderService::Get().UseSoftwareBackend());
    RenderTexture* rt = RenderTexture::Create(32, 32, "ClipTexture");
    VideoPlayer* p = MakePlayer();
    p->gameObject()->layer = 4;  // a layer no main camera would draw
    p->transform()->SetPosition({100, 0, 0});
    p->renderMode = VideoRenderMode::RenderTexture;
    p->targetTexture = rt;
    p->Play();
    ASSERT_NE(p->textureCamera(), nullptr);
    // The mask has just the bit of the player's layer: layer 4 gives 1 << 4, which is 16.
    EXPECT_EQ(p->textureCamera()->cullingMask, 1 << 4);
    // At one second the square has reached full size and is still fully opaque, so its red is
    // unmixed.
    game.StepSeconds(1.0);
    // The scene has to be rendered before the texture is read back, or the pixels would not show
    // this moment of the clip.
    RenderService::Get().RenderToImage();
    Image img = rt->ReadPixels();
    ASSERT_EQ(img.width(), 32);
    // The square (2 x 2 units at full size) sits 1 unit right of the middle of a 4-unit frame.
    Color32 mid = img.GetPixel(24, 16), corner = img.GetPixel(1, 1);
    // The texture has 32 pixels across 4 units, so 8 per unit. One unit right of the centre at 16
    // is pixel 24, the middle of the square, which spans pixels 16 to 32; pixel (1, 1) lies
    // outside it.
    EXPECT_GT(mid.r, 200);
    EXPECT_LT(mid.g, 60);
    EXPECT_GT(corner.g, 200) << "the clip's background";
}

}  // namespace
