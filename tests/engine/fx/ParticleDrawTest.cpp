// Particles on the software back end: in the world through a camera (sorted with sprites, turned by their
// rotation), over the screen in overlay mode, and on a canvas through the overlay host hook.
#include <algorithm>

#include "FxTestUtil.h"
#include "engine/app/Screen.h"
#include "engine/fx/ParticleOverlayHost.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"

using namespace fxtest;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255}, kGreen{0, 255, 0, 255};

// Compares red, green and blue one by one and ignores alpha; the tolerance lets small rounding
// differences pass.
bool Near(Color32 a, Color32 b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
std::string Str(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// 160 x 90 pixels; the camera shows 16 x 9 units, 10 pixels a unit, the origin at the screen's centre.
class ParticleDrawTest : public FxTest {
protected:
    // The base SetUp comes first because it creates the game that the camera is made in.
    // orthographicSize is half the visible height: 4.5 gives 9 units over 90 pixels. The sprite is
    // made anew for each test, since TearDown clears all sprites.
    void SetUp() override {
        FxTest::SetUp();
        Screen::SetSize(160, 90);
        ASSERT_TRUE(RenderService::Get().UseSoftwareBackend());
        Camera* c = GameObject::Create("Camera")->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = 4.5f;
        c->backgroundColor = Color::black();
        c->transform()->SetPosition({0, 0, -10});
        c->gameObject()->tag = "MainCamera";
        red = Sprite::Create("FxDraw_Red", std::make_shared<Image>(4, 4, kRed));
    }
    // A system that has one still particle `size` units across where it stands.
    ParticleSystemRenderer* OneParticle(const std::string& name, Vector3 at, float size, Sprite* sprite,
                                        Transform* parent = nullptr) {
        // The size is set before the system wakes and Emit comes after, so the particle is born
        // with it. MakeSystem's zero rate and zero speed keep it alone and in place, and its 10 s
        // lifetime outlasts the few frames of a test.
        ParticleSystem* ps = MakeSystem(
            name, [&](ParticleSystem& s) { s.main.startSize = size; }, at, parent);
        auto* r = ps->GetComponent<ParticleSystemRenderer>();
        r->sprite = sprite;
        ps->Emit(1);
        return r;
    }
    // Steps before rendering, so changes a test has just made to transforms, parents or particles
    // are in the picture.
    Image Frame() {
        game->Step();
        return RenderService::Get().RenderToImage();
    }
    // Takes y counted from the bottom, as in the world, while the image counts rows from the top:
    // in 90 rows, y 75 reads row 14.
    static Color32 At(const Image& img, int x, int y) { return img.GetPixel(x, img.height() - 1 - y); }

    Sprite* red = nullptr;
};

TEST_F(ParticleDrawTest, WorldParticlesDrawThroughTheCameraSortedWithSprites) {
    auto* backdrop = GameObject::Create("Backdrop")->AddComponent<SpriteRenderer>();
    // 60 pixels at 10 pixels a unit make 6 units, so the backdrop covers screen x 50 to 110 and y
    // 15 to 75. The pixel (5, 5) lies outside it and shows the camera's background.
    backdrop->sprite = Sprite::Create("FxDraw_Blue", std::make_shared<Image>(60, 60, kBlue), 10);
    ParticleSystemRenderer* r = OneParticle("Sparks", {}, 2, red);
    r->sortingOrder = 1;
    ParticleSystemRenderer* dot = OneParticle("Dot", {-6, 3, 0}, 1, nullptr);
    // The dot's particle is already born here, so its own colour is changed as well: GetParticles
    // fills a copy, and SetParticles has to write it back.
    dot->system()->main.startColor = Color::green();
    std::vector<Particle> ps;
    dot->system()->GetParticles(ps);
    ps[0].startColor = {0, 255, 0, 255};
    dot->system()->SetParticles(ps);

    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kRed)) << Str(At(img, 80, 45));
    EXPECT_TRUE(Near(At(img, 89, 54), kRed)) << "a 20-pixel square: " << Str(At(img, 89, 54));
    EXPECT_TRUE(Near(At(img, 95, 45), kBlue)) << "outside the particle, on the backdrop";
    EXPECT_TRUE(Near(At(img, 5, 5), kBlack));
    // The dot stands at (-6, 3), which is pixel 80 - 60 = 20 across and 45 + 30 = 75 up.
    EXPECT_TRUE(Near(At(img, 20, 75), kGreen)) << "a dot without a sprite, in its colour: " << Str(At(img, 20, 75));
    EXPECT_TRUE(r->isVisible());
    const auto& items = RenderService::Get().lastFrame().cameras.at(0).items;
    auto named = [&](const std::string& n) {
        return std::find_if(items.begin(), items.end(), [&](const DrawRecord& d) { return d.name == n; });
    };
    // Must hold before the comparison below, which uses the positions in the draw list as the
    // drawing order; a missing name would give the end iterator and pass as drawn last.
    ASSERT_NE(named("Sparks"), items.end());
    EXPECT_GT(named("Sparks"), named("Backdrop")) << "drawn after the sprite it sorts above";

    // Turned by 45 degrees the square is a diamond.
    r->system()->GetParticles(ps);
    // The square's half diagonal is 10 * 1.414, about 14 pixels, so the diamond now reaches x 92
    // on the middle row. The old corner (89, 54) is 9 + 9 = 18 pixels away counted along both
    // axes, more than 14, and shows the backdrop.
    ps[0].rotation = 45;
    r->system()->SetParticles(ps);
    img = Frame();
    EXPECT_TRUE(Near(At(img, 92, 45), kRed)) << Str(At(img, 92, 45));
    EXPECT_TRUE(Near(At(img, 89, 54), kBlue)) << Str(At(img, 89, 54));

    r->sortingOrder = -1;
    img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kBlue)) << "now behind the backdrop";

    // 40 units is far beyond the 8 units the camera shows on each side. The frame must be drawn
    // before isVisible is asked, as visibility follows from drawing.
    r->transform()->SetPosition({40, 0, 0});
    Frame();
    EXPECT_FALSE(r->isVisible()) << "out of the camera's view";
}

TEST_F(ParticleDrawTest, TextureSheetFramesPickTheirTileOrSprite) {
    auto sheet = std::make_shared<Image>(8, 4, kRed);
    // The left half stays red and the right half turns blue, so with two tiles across each tile is
    // a 4 x 4 square of one colour.
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) sheet->SetPixel(x, y, kBlue);
    ParticleSystemRenderer* grid = OneParticle("Grid", {-3, 0, 0}, 2, Sprite::Create("FxDraw_Sheet", sheet));
    ParticleSystemRenderer* list = OneParticle("List", {3, 0, 0}, 2, red);
    for (ParticleSystemRenderer* r : {grid, list}) {
        auto& ts = r->system()->textureSheetAnimation;
        ts.enabled = true;
        ts.tilesX = 2;
        ts.mode = r == grid ? ParticleSystemAnimationMode::Grid : ParticleSystemAnimationMode::Sprites;
        ts.sprites = {red, Sprite::Create("FxDraw_Green", std::make_shared<Image>(4, 4, kGreen))};
        // Frames count from 0, so 1 is the blue tile in the grid and the green sprite in the list.
        ts.startFrame = 1;
        // The particle from OneParticle was born before these settings; it is replaced by one born
        // under them.
        r->system()->Clear();
        r->system()->Emit(1);
    }
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 50, 45), kBlue)) << "the second tile: " << Str(At(img, 50, 45));
    // The particle covers x 40 to 60, so a tile drawn with the wrong proportions would miss this
    // pixel near its edge.
    EXPECT_TRUE(Near(At(img, 58, 45), kBlue)) << "a square tile fills the square";
    EXPECT_TRUE(Near(At(img, 110, 45), kGreen)) << "the second sprite: " << Str(At(img, 110, 45));
}

TEST_F(ParticleDrawTest, OverlayModeTakesWorldUnitsAsScreenPixels) {
    // Through the camera, x 40 would land at pixel 480, far off the screen; red at pixel (40, 45)
    // therefore proves that the units were taken as pixels.
    ParticleSystemRenderer* r = OneParticle("Hud", {40, 45, 0}, 10, red);
    r->renderSpace = ParticleRenderSpace::Overlay;
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 40, 45), kRed)) << Str(At(img, 40, 45));
    EXPECT_TRUE(Near(At(img, 47, 45), kBlack)) << "10 pixels across";
    const FrameRecord& f = RenderService::Get().lastFrame();
    EXPECT_EQ(f.cameras.at(0).items.size(), 0u) << "not in the world";
    ASSERT_EQ(f.overlay.size(), 1u);
    EXPECT_EQ(f.overlay[0].name, "Hud");
}

// A stand-in for the UI canvas: draws the particle renderers it holds, mapping its world units to pixels.
struct TestCanvas : ParticleOverlayHost, OverlayDrawProvider {
    // Borrowed pointers: the renderers enter and leave through the two calls below, and the canvas
    // owns none of them.
    std::vector<ParticleSystemRenderer*> held;
    // Scales by 5, then moves by 20, so the world point (2, 0) lands on pixel (30, 20).
    Matrix4x4 toScreen = Matrix4x4::TRS({20, 20, 0}, {}, {5, 5, 1});
    void AddParticleRenderer(ParticleSystemRenderer* r) override { held.push_back(r); }
    void RemoveParticleRenderer(ParticleSystemRenderer* r) override { std::erase(held, r); }
    void CollectOverlayItems(std::vector<DrawItem>& out) override {
        for (auto* r : held) r->BuildOverlayItems(toScreen, out);
    }
};

TEST_F(ParticleDrawTest, UnderACanvasTheCanvasDrawsTheParticles) {
    TestCanvas canvas;
    // The canvas is a local variable that the service and the finder only point to. The provider
    // is removed at the end of the test, and TearDown clears the finder.
    RenderService::Get().AddOverlayProvider(&canvas);
    ParticleSystemRenderer::SetOverlayHostFinder([&](const GameObject& go) -> ParticleOverlayHost* {
        // The walk starts at the object itself, so a renderer on the canvas object would find the
        // canvas too.
        for (Transform* t = go.transform(); t; t = t->parent())
            if (t->gameObject()->name == "Canvas") return &canvas;
        return nullptr;
    });
    GameObject* ui = GameObject::Create("Canvas");
    ParticleSystemRenderer* r = OneParticle("Burst", {2, 0, 0}, 2, red, ui->transform());
    EXPECT_EQ(r->overlayHost(), &canvas);
    EXPECT_EQ(canvas.held, std::vector<ParticleSystemRenderer*>{r});
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 30, 20), kRed)) << "on the canvas: " << Str(At(img, 30, 20));
    // Here is where the camera would show (2, 0): 80 + 20 = 100 across, 45 up.
    EXPECT_TRUE(Near(At(img, 100, 45), kBlack)) << "not in the world";

    r->transform()->SetParent(nullptr, true);
    img = Frame();
    EXPECT_TRUE(canvas.held.empty()) << "moved out from under the canvas";
    EXPECT_TRUE(Near(At(img, 100, 45), kRed)) << "in the world again: " << Str(At(img, 100, 45));
    EXPECT_TRUE(Near(At(img, 30, 20), kBlack));

    r->transform()->SetParent(ui->transform(), true);
    // This step lets the renderer join the canvas again, so the empty list after SetActive(false)
    // shows a real departure, made at once and without another step.
    game->Step();
    r->gameObject()->SetActive(false);
    EXPECT_TRUE(canvas.held.empty()) << "a disabled renderer leaves its canvas";
    RenderService::Get().RemoveOverlayProvider(&canvas);
}

}  // namespace
