/*
 * Checks the render service as a whole: cameras drawing into textures, uploads that follow image
 * changes, providers joining the draw order, and the record kept of a frame. Tests on the software
 * back end mostly read pixels, at 10 a unit on the screen; those on the null back end rely on
 * lastFrame(), which holds names, screen rectangles and counts, and has to be read after the step
 * it describes. Providers are handed over by address and live on the test's stack, so a test takes
 * them out again before it returns.
 */
#include "RenderTestUtil.h"
#include "engine/render/DrawProvider.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderTexture.h"

using namespace rendertest;

namespace {
class RenderServiceTest : public RenderTest {};

class NullBackendTest : public RenderTest {
protected:
    // Set in the constructor because that runs before SetUp(), which reads the flag to choose the
    // back end.
    NullBackendTest() { software = false; }
};

// A world provider drawing one coloured quad, and an overlay drawing a quad in screen pixels.
struct QuadProvider : WorldDrawProvider {
    Color color = Color::blue();
    int order = 0;
    void CollectWorldItems(const Camera& camera, std::vector<DrawItem>& out) override {
        // A provider is asked per camera and may add nothing for one.
        if (!camera.Sees(0)) return;
        DrawItem& item = out.emplace_back();
        item.label = "Particles";
        // The same layer as the Default sprites of the sorting test, so `order` decides between
        // them.
        item.key.layer = 1;
        item.key.order = order;
        Vector3 c[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        // Kept in step with the corners above: 2x2 units about the origin.
        item.bounds = Bounds({}, {2, 2, 0});
        item.AddBatch().AddQuad(c, color);
    }
};
struct Overlay : OverlayDrawProvider {
    int order = 0;
    Color color = Color::white();
    // Left unset, the panel is drawn whole.
    std::optional<Rect> clip;
    int overlayOrder() const override { return order; }
    void CollectOverlayItems(std::vector<DrawItem>& out) override {
        DrawItem& item = out.emplace_back();
        item.label = "Panel" + std::to_string(order);
        item.clip = clip;
        // Screen pixels, not units: the left half of the 160x90 screen.
        Vector3 c[4] = {{0, 0, 0}, {80, 0, 0}, {80, 90, 0}, {0, 90, 0}};
        item.AddBatch().AddQuad(c, color);
    }
};
}  // namespace

TEST_F(RenderServiceTest, RenderTexturesAreDrawnIntoAndReadBack) {
    Camera* screen = OrthoCamera();
    Camera* booth = OrthoCamera(1, "Booth");
    // OrthoCamera() tags what it makes as MainCamera; this leaves the tag to the screen camera.
    booth->gameObject()->tag = "Untagged";
    // The screen camera sees x from -8 to 8, so nothing placed at 20 reaches the screen.
    booth->transform()->SetPosition({20, 0, -10});
    RenderTexture* rt = RenderTexture::Create(32, 32, "Photo");
    booth->targetTexture = rt;
    booth->backgroundColor = Color::green();
    Place("Subject", SolidSprite("Subject", kRed, 10, 10), {20, 0, 0});
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kBlack)) << "the booth camera draws into its texture, not the screen";
    Image photo = rt->ReadPixels();
    ASSERT_EQ(photo.width(), 32);
    // A half height of 1 on 32 pixels is 16 pixels a unit: the 1-unit subject covers pixels 8..23,
    // and (1, 1) is background.
    EXPECT_TRUE(Near(photo.GetPixel(16, 16), kRed)) << Str(photo.GetPixel(16, 16));
    EXPECT_TRUE(Near(photo.GetPixel(1, 1), kGreen));

    // The texture can be drawn in the world; on demand, a disabled camera draws once.
    struct Show : WorldDrawProvider {
        RenderTexture* t;
        void CollectWorldItems(const Camera& c, std::vector<DrawItem>& out) override {
            // Cameras drawing into a texture are passed over, so the photo is not drawn while it
            // is itself the target.
            if (c.targetTexture) return;
            DrawItem& item = out.emplace_back();
            Vector3 q[4] = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
            item.AddBatch({nullptr, t}).AddQuad(q, Color::white());
        }
    } show;
    show.t = rt;
    RenderService::Get().AddWorldProvider(&show);
    img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kRed));
    // The quad covers columns 60..99 and rows 25..64; (62, 27) falls about 2 texels in from the
    // photo's corner, which is green.
    EXPECT_TRUE(Near(At(img, 62, 27), kGreen));
    RenderService::Get().RemoveWorldProvider(&show);

    booth->SetEnabled(false);
    // The subject turns blue so that a redrawn photo can be told from the old one.
    GameObject::Find("Subject")->GetComponent<SpriteRenderer>()->sprite = SolidSprite("Blue", kBlue, 10, 10);
    Frame();
    EXPECT_TRUE(Near(rt->ReadPixels().GetPixel(16, 16), kRed)) << "a disabled camera does not draw by itself";
    booth->Render();
    EXPECT_TRUE(Near(rt->ReadPixels().GetPixel(16, 16), kBlue)) << Str(rt->ReadPixels().GetPixel(16, 16));
    (void)screen;

    LogCapture log;
    RenderTexture* bad = RenderTexture::Create(0, 10, "Bad");
    // A zero width still yields an object: it has id 0 and reads back as an empty image, and the
    // log names it.
    EXPECT_EQ(bad->textureId(), 0u);
    EXPECT_EQ(bad->ReadPixels().width(), 0);
    EXPECT_TRUE(log.Contains("Bad"));
}

TEST_F(RenderServiceTest, TexturesFollowTheirImages) {
    OrthoCamera();
    Sprite* s = SolidSprite("Changing", kRed);
    Place("Changing", s, {});
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kRed));
    int uploads = RenderService::Get().textures().uploads();
    Frame();
    EXPECT_EQ(RenderService::Get().textures().uploads(), uploads) << "unchanged images are not uploaded again";
    auto image = s->imagePtr();
    // Changed in place, with no call to the sprite or the renderer: the next frame has to notice
    // by itself.
    image->Fill(kGreen);
    img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kGreen));
    // A new image of another size replaces the texture.
    Sprite::Create("Changing", std::make_shared<Image>(40, 40, kBlue), 10);
    // The renderer still holds the first Sprite pointer, so Create() under a known name must
    // update that sprite. 40 pixels cover columns 60..99, and column 98 lies outside the old
    // 70..89.
    img = Frame();
    EXPECT_TRUE(Near(At(img, 98, 45), kBlue));
    // Lets go of the old image, so that Collect() can drop what belonged to it and leave the one
    // texture in use.
    image.reset();
    RenderService::Get().textures().Collect();
    EXPECT_EQ(RenderService::Get().textures().size(), 1u);
}

TEST_F(RenderServiceTest, ProvidersJoinTheSortAndOverlaysDrawLast) {
    OrthoCamera();
    Place("Behind", SolidSprite("Behind", kRed, 40, 40), {0, 0, 0}, "Default", -1);
    Place("InFront", SolidSprite("InFront", kGreen, 10, 10), {0, 0, 0}, "Default", 1);
    QuadProvider particles;
    RenderService::Get().AddWorldProvider(&particles);
    Image img = Frame();
    EXPECT_EQ(RenderService::Get().lastFrame().DrawOrder(),
              (std::vector<std::string>{"Behind", "Particles", "InFront"}));
    // Green covers columns 75..84, the quad 70..89 and red 60..99, so columns 80, 73 and 63 show
    // one of them each.
    EXPECT_TRUE(Near(At(img, 80, 45), kGreen));
    EXPECT_TRUE(Near(At(img, 73, 45), kBlue));
    EXPECT_TRUE(Near(At(img, 63, 45), kRed));

    Overlay top, bottom;
    top.order = 5;
    top.color = Color::yellow();
    top.clip = Rect(0, 0, 40, 90);
    bottom.order = -5;
    bottom.color = Color::white();
    // The higher order is added first, so the drawing order must come from overlayOrder() and not
    // from the order of adding.
    RenderService::Get().AddOverlayProvider(&top);
    RenderService::Get().AddOverlayProvider(&bottom);
    img = Frame();
    // Color::yellow() is (255, 235, 4) in bytes, unlike kYellow.
    EXPECT_TRUE(Near(At(img, 20, 45), Color32{255, 235, 4, 255}, 4)) << Str(At(img, 20, 45));
    EXPECT_TRUE(Near(At(img, 60, 45), kWhite)) << "outside the clip the lower overlay shows";
    // Column 100 is past both panels, which are 80 wide, and past the red sprite, which ends at
    // column 99.
    EXPECT_TRUE(Near(At(img, 100, 45), kBlack));
    auto& overlay = RenderService::Get().lastFrame().overlay;
    ASSERT_EQ(overlay.size(), 2u);
    EXPECT_EQ(overlay[0].name, "Panel-5");
    RenderService::Get().RemoveOverlayProvider(&top);
    RenderService::Get().RemoveOverlayProvider(&bottom);
    RenderService::Get().RemoveWorldProvider(&particles);
}

TEST_F(NullBackendTest, TheNullBackEndKeepsBoundsAndOrder) {
    EXPECT_EQ(RenderService::Get().backend().kind(), BackendKind::Null);
    Screen::SetSize(1280, 720);
    OrthoCamera(5);
    Place("Back", SolidSprite("Back", kRed), {1, 1, 0}, "Background");
    Place("Front", SolidSprite("Front", kRed), {0, 0, 0}, "Foreground");
    Place("Hidden", SolidSprite("Hidden", kRed), {0, 0, 0})->SetEnabled(false);
    game->Step();
    const FrameRecord& f = RenderService::Get().lastFrame();
    EXPECT_EQ(f.DrawOrder(), (std::vector<std::string>{"Back", "Front"}));
    const DrawRecord* back = f.Find("Back");
    ASSERT_NE(back, nullptr);
    // 2x2 units around (1, 1); 72 pixels a unit at this size.
    EXPECT_NEAR(back->screenRect.x, 640, 0.5);
    EXPECT_NEAR(back->screenRect.width, 144, 0.5);
    // The rectangle's y counts from the bottom: the lower edge is world y = 0, half of 720.
    // Counted from the top it would be 216.
    EXPECT_NEAR(back->screenRect.y, 360, 0.5);
    EXPECT_EQ(back->layer, 0);
    // The disabled sprite is neither recorded nor counted.
    EXPECT_EQ(f.drawCalls, 2);
    // The null back end still returns an image as wide as the screen.
    EXPECT_EQ(RenderService::Get().RenderToImage().width(), 1280);
}

TEST_F(NullBackendTest, TheDemoSceneLoadsAndDraws) {
    LogCapture log;
    game->LoadScene("RenderDemo");
    game->Step();
    // The capture starts before the scene is loaded, so this covers both the loading and the first
    // frame.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    const FrameRecord& f = RenderService::Get().lastFrame();
    ASSERT_EQ(f.cameras.size(), 1u);
    // Names are looked up in the frame record, so an object that loaded but was not drawn fails
    // too.
    for (auto* name : {"Sun", "Hill", "Floor", "Walls", "Roof", "Rainbow", "Apple", "Apple Far", "Hello", "Nihao"})
        EXPECT_NE(f.Find(name), nullptr) << name;
    // The far apple (z 8) is drawn smaller than the near one.
    EXPECT_LT(f.Find("Apple Far")->screenRect.width, f.Find("Apple")->screenRect.width);
}
