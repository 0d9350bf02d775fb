// What the canvas draws, read back from the software back end, and the animatable properties.
#include "UITestUtil.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/Localize.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"

using namespace uitest;

namespace {

// Each test builds a small interface on the fixture's canvas, renders it with Frame() and compares
// single pixels or whole areas with the expected colours. Single pixels show where something is
// drawn, while Count() also catches spill and gaps between the sampled points. Coordinates are
// screen pixels from the bottom left on a 400 by 300 screen, so the expected numbers follow from
// the rectangles given to Box() and Rect(). A change to a component shows only in the next
// Frame(), which is why the tests render again after each group of edits. The last test checks
// property values instead of pixels.
class DrawTest : public UITest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp(), so the flag is already set by
    // then.
    DrawTest() { software = true; }
    // Pixels of the rectangle [x0, x1) x [y0, y1) (screen, bottom-left origin) near the colour.
    static int Count(const engine::Image& img, int x0, int y0, int x1, int y1, Color32 c) {
        // The upper bounds are excluded, so the range 100 to 200 on both axes visits 100 * 100 =
        // 10000 pixels, and an empty range gives 0.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Near(At(img, x, y), c, 40)) ++n;
        return n;
    }
};

// A sprite with a 10-pixel red border around a green middle, sliced at the border.
Sprite* Framed() {
    auto img = std::make_shared<engine::Image>(30, 30, kRed);
    // Pixels 10 to 19 on both axes turn green. The picture is symmetric, so it looks the same
    // whichever way its rows run.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) img->SetPixel(x, y, kGreen);
    Sprite* s = Sprite::Create("Framed", img, 100);
    s->SetBorder({10, 10, 10, 10});
    return s;
}

// The header row names the languages, and each later row holds a term's key followed by its text
// in that column order.
const char* kTerms =
    "Key,en,fr,ja\n"
    "Demo/Hello,Hello,Bonjour,こんにちは\n";

}  // namespace

TEST_F(DrawTest, AnImageDrawsItsColourInItsRectangle) {
    // The numbers are x, y, width and height, so the box fills x 100 to 199 and y 100 to 149.
    UIImage* box = Box("Box", canvas->transform(), {100, 100, 100, 50}, Color::red());
    engine::Image f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 125), kRed)) << Str(At(f, 150, 125));
    EXPECT_TRUE(Near(At(f, 101, 101), kRed));
    EXPECT_TRUE(Near(At(f, 198, 148), kRed));
    EXPECT_TRUE(Near(At(f, 95, 125), kBlack));
    EXPECT_TRUE(Near(At(f, 150, 155), kBlack));
    // An exact count: one extra or missing row or column would fail, even where no single pixel is
    // sampled.
    EXPECT_EQ(Count(f, 0, 0, 400, 300, kRed), 100 * 50);
    // One draw item per graphic, named after its object.
    ASSERT_NE(RenderService::Get().lastFrame().overlay.size(), 0u);
    EXPECT_EQ(RenderService::Get().lastFrame().overlay.back().name, "Box");

    // A canvas group's alpha multiplies in; a tint from a selectable too.
    auto* group = box->gameObject()->AddComponent<CanvasGroup>();
    // Half of 255 over the black background gives about 128 of red.
    group->alpha = 0.5f;
    f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 125), Color32{128, 0, 0, 255})) << Str(At(f, 150, 125));
    group->alpha = 1;
    // Only the red factor is halved, so the pixel matches the group's result although the box
    // stays opaque.
    box->SetTint({0.5f, 1, 1, 1});
    f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 125), Color32{128, 0, 0, 255})) << Str(At(f, 150, 125));
    // The tint is reset so that the overlap check below sees full red again.
    box->SetTint(Color::white());
    // Later siblings draw in front.
    Box("Cover", canvas->transform(), {150, 100, 100, 50}, Color::blue());
    // The two boxes share x 150 to 199. The sample at x 170 lies in that overlap, the one at x 120
    // only in the first box.
    f = Frame();
    EXPECT_TRUE(Near(At(f, 120, 125), kRed));
    EXPECT_TRUE(Near(At(f, 170, 125), kBlue));
}

TEST_F(DrawTest, MasksClipTheirChildren) {
    RectTransform* window = Rect("Window", canvas->transform(), {0, 0}, {100, 100});  // x 150..250, y 100..200
    window->gameObject()->AddComponent<RectMask2D>();
    Box("Big", window, {-50, -50, 200, 200}, Color::red());  // would cover x 100..300
    engine::Image f = Frame();
    EXPECT_TRUE(Near(At(f, 200, 150), kRed));
    EXPECT_TRUE(Near(At(f, 140, 150), kBlack)) << "clipped on the left";
    EXPECT_TRUE(Near(At(f, 260, 150), kBlack)) << "clipped on the right";
    EXPECT_EQ(Count(f, 0, 0, 400, 300, kRed), 100 * 100);

    // A mask with a hidden graphic of its own clips the same way, and nested clips intersect.
    window->gameObject()->GetComponent<RectMask2D>()->SetEnabled(false);
    auto* back = window->gameObject()->AddComponent<UIImage>();
    back->color = Color::green();
    auto* mask = window->gameObject()->AddComponent<Mask>();
    f = Frame();
    // The window's green graphic lies behind the red child, so the red area stays complete.
    EXPECT_EQ(Count(f, 0, 0, 400, 300, kRed), 100 * 100);
    mask->showMaskGraphic = false;
    // Centred 25 pixels right of the window, this covers x 175 to 275. Clipped by the window's x
    // 150 to 250, x 175 to 250 is left, which is 75 pixels wide.
    RectTransform* inner = Rect("Inner", window, {25, 0}, {100, 100});
    inner->gameObject()->AddComponent<RectMask2D>();
    Box("Small", inner, {-50, -50, 200, 200}, Color::blue());
    f = Frame();
    EXPECT_EQ(Count(f, 0, 0, 400, 300, kGreen), 0) << "the mask's own graphic is hidden";
    EXPECT_EQ(Count(f, 0, 0, 400, 300, kBlue), 75 * 100) << "inside both masks only";
}

TEST_F(DrawTest, FilledImagesShowTheirPart) {
    UIImage* img = Box("Dial", canvas->transform(), {100, 100, 100, 100});
    img->type = UIImage::Type::Filled;
    // One fill setting with its expected result. What the origin number means depends on the
    // method: for Radial360, 0 starts at the bottom and 2 at the top, while for Vertical 1 starts
    // at the top.
    struct Case {
        UIImage::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float covered;                      // part of the square
        std::vector<Vector2> in, out;       // points expected inside and outside the fill
    };
    // The square's centre is (150, 150). Half a clockwise turn from the top therefore covers the
    // right half, with (180, 150) inside and (120, 150) outside. The last two rows check the
    // limits, nothing and everything.
    const Case cases[] = {
        // A quarter turn clockwise from the bottom: the lower-left quarter.
        {UIImage::FillMethod::Radial360, 0, true, 0.25f, 0.25f, {{120, 120}, {149, 105}}, {{180, 180}, {180, 120}, {120, 180}}},
        {UIImage::FillMethod::Radial360, 0, false, 0.25f, 0.25f, {{180, 120}}, {{120, 120}, {180, 180}}},
        {UIImage::FillMethod::Radial360, 2, true, 0.5f, 0.5f, {{180, 150}}, {{120, 150}}},
        {UIImage::FillMethod::Radial180, 0, true, 0.5f, 0.5f, {{120, 150}}, {{180, 150}}},
        {UIImage::FillMethod::Radial90, 0, true, 0.5f, 0.5f, {{110, 180}}, {{180, 110}}},
        {UIImage::FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {{110, 150}}, {{150, 150}}},
        {UIImage::FillMethod::Vertical, 1, true, 0.5f, 0.5f, {{150, 180}}, {{150, 120}}},
        {UIImage::FillMethod::Radial360, 0, true, 0.0f, 0.0f, {}, {{120, 120}}},
        {UIImage::FillMethod::Radial360, 0, true, 1.0f, 1.0f, {{120, 120}, {180, 180}}, {}},
    };
    for (const Case& c : cases) {
        // The same image serves every case, so all four settings are written each time and none
        // carries over from the case before.
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        engine::Image f = Frame();
        std::string what = EnumName(c.method) + " origin " + std::to_string(c.origin) + " amount " +
                           std::to_string(c.amount) + (c.clockwise ? " clockwise" : "");
        // The tolerance is 200 of the 10000 pixels, which leaves room for slanted edges that cut
        // through pixels. A half fill passes from 4800 to 5200.
        EXPECT_NEAR(Count(f, 100, 100, 200, 200, kWhite), c.covered * 10000, 10000 * 0.02f) << what;
        for (Vector2 p : c.in) EXPECT_TRUE(Near(At(f, int(p.x), int(p.y)), kWhite)) << what << " at " << p.x << "," << p.y;
        for (Vector2 p : c.out) EXPECT_TRUE(Near(At(f, int(p.x), int(p.y)), kBlack)) << what << " at " << p.x << "," << p.y;
    }
}

TEST_F(DrawTest, SlicedAndTiledSprites) {
    UIImage* img = Box("Frame", canvas->transform(), {100, 100, 100, 60});
    img->sprite = Framed();
    // Slicing keeps the 10-pixel borders, so the green middle spans x 110 to 189 and y 110 to 149.
    // Plain stretching would start the green near x 133 and leave (115, 130) red.
    img->type = UIImage::Type::Sliced;
    engine::Image f = Frame();
    EXPECT_TRUE(Near(At(f, 104, 104), kRed)) << "corner";
    EXPECT_TRUE(Near(At(f, 104, 130), kRed)) << "left edge keeps its width";
    EXPECT_TRUE(Near(At(f, 150, 155), kRed)) << "top edge keeps its height";
    EXPECT_TRUE(Near(At(f, 115, 130), kGreen)) << "the middle stretches";
    EXPECT_TRUE(Near(At(f, 185, 115), kGreen));
    img->fillCenter = false;
    f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 130), kBlack)) << "no middle";
    // Tiled: the 30-pixel sprite repeats; its middle sits at 10..20 of every 10-unit tile of the middle.
    img->fillCenter = true;
    img->type = UIImage::Type::Tiled;
    // Without a border the whole sprite is the tile. Tiles start at 100 and 130, so green lies at
    // 110 to 119 and again at 140 to 149, while 131 falls in the second tile's red frame.
    img->sprite->SetBorder({});
    f = Frame();
    EXPECT_TRUE(Near(At(f, 115, 115), kGreen));
    EXPECT_TRUE(Near(At(f, 145, 145), kGreen)) << "the second tile up and right";
    EXPECT_TRUE(Near(At(f, 131, 131), kRed));
    // Simple with preserveAspect: a square sprite in a wide rectangle, centred.
    img->type = UIImage::Type::Simple;
    // The height of 60 limits the square, so it covers x 120 to 179. At x 105 the background
    // shows, and the centre is green.
    img->preserveAspect = true;
    f = Frame();
    EXPECT_TRUE(Near(At(f, 105, 130), kBlack));
    EXPECT_TRUE(Near(At(f, 150, 130), kGreen));
}

TEST_F(DrawTest, RawImagesAndCameraCanvases) {
    auto tex = std::make_shared<engine::Image>(2, 1, kRed);
    tex->SetPixel(1, 0, kBlue);
    RectTransform* r = Rect("Photo", canvas->transform(), {0, 0}, {100, 50});  // x 150..250
    auto* raw = r->gameObject()->AddComponent<RawImage>();
    raw->SetImage(tex);
    engine::Image f = Frame();
    // Each of the two texels covers 50 pixels, meeting at x 200. Both samples keep well away from
    // that seam.
    EXPECT_TRUE(Near(At(f, 170, 150), kRed));
    EXPECT_TRUE(Near(At(f, 230, 150), kBlue));
    raw->uvRect = {0.5f, 0, 0.5f, 1};  // the right half only
    f = Frame();
    EXPECT_TRUE(Near(At(f, 170, 150), kBlue));
    raw->gameObject()->SetActive(false);

    // A camera canvas: drawn by its camera, among the world's sprites by sorting layer.
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographic = true;
    // Half the view height in world units: 3 units over 300 pixels makes 100 pixels a unit, with
    // the origin at (200, 150).
    cam->orthographicSize = 1.5f;
    cam->backgroundColor = Color::black();
    cam->transform()->SetPosition({0, 0, -10});
    Canvas* world = MakeCanvas("CameraCanvas", 0);
    world->renderMode = RenderMode::ScreenSpaceCamera;
    world->worldCamera = cam;
    // The plane lies at z -5, nearer to the camera than the sprite added below at z 0. The sprite
    // can therefore cover it only through its sorting layer, not by depth.
    world->planeDistance = 5;
    Box("Sign", world->transform(), {50, 50, 100, 100}, Color::green());
    f = Frame();
    EXPECT_TRUE(Near(At(f, 100, 100), kGreen)) << Str(At(f, 100, 100));
    EXPECT_TRUE(Near(At(f, 200, 200), kBlack));
    auto* front = GameObject::Create("Front")->AddComponent<SpriteRenderer>();
    front->sprite = Sprite::Create("Dot", std::make_shared<engine::Image>(20, 20, kRed), 100);  // 0.2 units
    front->transform()->SetPosition({-1, -0.5f, 0});  // screen (100, 100)
    front->SetSortingLayerName("Foreground");
    f = Frame();
    EXPECT_TRUE(Near(At(f, 100, 100), kRed)) << "a sprite on a later layer is in front";
    front->SetSortingLayerName("Background");
    f = Frame();
    EXPECT_TRUE(Near(At(f, 100, 100), kGreen)) << "and behind on an earlier one";
    // The camera canvas is hit through its camera.
    PointerEventData d(events);
    d.position = {100, 100};
    std::vector<RaycastResult> hits;
    events->RaycastAll(d, hits);
    // Stops on an empty result, because the next lines read the first hit.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject->name, "Sign");
    EXPECT_NEAR(hits[0].distance, 5, 0.01f);
}

TEST_F(DrawTest, TextShowsTheTermInTheCurrentLanguage) {
    Localization::SetCurrentLanguage("en");
    // The terms are loaded before SetTerm() is called, so the text can be checked straight away
    // without running a frame.
    Localization::LoadTerms(kTerms, "ui test terms");
    // Centred on the screen, this covers x 50 to 350 and y 110 to 190, the area counted below.
    RectTransform* r = Rect("Greeting", canvas->transform(), {0, 0}, {300, 80});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::white();
    r->gameObject()->AddComponent<Localize>()->SetTerm("Demo/Hello");
    EXPECT_EQ(text->text, "Hello");
    engine::Image f = Frame();
    int lit = Count(f, 50, 110, 350, 190, kWhite);
    EXPECT_GT(lit, 50) << "the text is drawn";
    EXPECT_EQ(Count(f, 0, 0, 50, 300, kWhite), 0) << "inside its rectangle";

    Localization::SetCurrentLanguage("fr");
    EXPECT_EQ(text->text, "Bonjour") << "refreshed on the change";
    Localization::SetCurrentLanguage("ja");
    EXPECT_EQ(text->text, "こんにちは");
    EXPECT_EQ(text->FontLanguage(), "") << "a localised text follows the language's font";
    f = Frame();
    EXPECT_GT(Count(f, 50, 110, 350, 190, kWhite), 50);
    // The language is shared state that outlasts this test, so it is put back to English.
    Localization::SetCurrentLanguage("en");

    // A named font picks the language that uses it; best fit shrinks a long text into the box.
    RectTransform* r2 = Rect("Note", canvas->transform(), {0, -120}, {120, 40});
    auto* note = r2->gameObject()->AddComponent<Text>();
    note->font = "NotoSansCJK";
    EXPECT_FALSE(note->FontLanguage().empty());
    note->font.clear();
    note->text = "A rather long sentence that does not fit";
    note->resizeTextForBestFit = true;
    note->resizeTextMaxSize = 40;
    note->resizeTextMinSize = 6;
    // The fitted size is read only after a frame has been drawn with the new text and limits.
    Frame();
    EXPECT_LT(note->cachedFontSize(), 40);
    EXPECT_GE(note->cachedFontSize(), 6);
    // Its preferred size grows with the text.
    note->CalculateLayoutInputHorizontal();
    float w1 = note->preferredWidth();
    note->text += " and more";
    // The layout input is calculated again after the edit, so that the two widths belong to the
    // two texts.
    note->CalculateLayoutInputHorizontal();
    EXPECT_GT(note->preferredWidth(), w1);
}

TEST_F(DrawTest, TweensAndAnimatorsDriveUserInterfaceProperties) {
    UIImage* img = Box("Fader", canvas->transform(), {0, 0, 100, 100}, Color::white());
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    game->Step();
    // This fades the image's own colour, while the group fade below changes a separate alpha. Both
    // can run on one object without disturbing each other.
    Tween::Fade(img, 0, 1);
    UITween::Fill(img, 0.5f, 1);
    UITween::Fade(group, 0.25f, 1);
    UITween::AnchorPos(img->rectTransform(), {300, 200}, 1);
    Tween::Size(img->rectTransform(), {40, 20}, 1);
    auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    Tween::Fade(sr, 0.5f, 1);
    // This tween and the fade above both drive the sprite's alpha. They share the end value 0.5,
    // so the final colour does not depend on which one writes last.
    Tween::Color(sr, Color::red().WithAlpha(0.5f), 1);
    // Runs past the tweens' one second, so the checks read end values. Position, size and the
    // sprite's colour must match their targets exactly.
    game->StepSeconds(1.2);
    EXPECT_NEAR(img->color.a, 0, 1e-4f);
    EXPECT_NEAR(img->fillAmount, 0.5f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.25f, 1e-4f);
    EXPECT_EQ(img->rectTransform()->anchoredPosition(), Vector2(300, 200));
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(40, 20));
    EXPECT_EQ(sr->color, Color::red().WithAlpha(0.5f));

    // Animator curves bind the same properties, sprites included.
    Sprite* s = Sprite::Create("Star", std::make_shared<engine::Image>(4, 4, kWhite));
    PropertyBinding b = AnimatableProperties::Bind(*img, "sprite");
    ASSERT_TRUE(b.IsValid());
    // The binding takes the sprite's name as a string, and the check below expects the very object
    // created above.
    b.Set(PropertyTraits<std::string>::To("Star"));
    EXPECT_EQ(img->sprite, s);
    // The path reaches a single channel, so a curve can change green alone.
    PropertyBinding a = AnimatableProperties::Bind(*img, "color.g");
    ASSERT_TRUE(a.IsValid());
    a.SetFloat(0.25f);
    EXPECT_NEAR(img->color.g, 0.25f, 1e-6f);
    EXPECT_TRUE(AnimatableProperties::Bind(*img->rectTransform(), "localScale.x").IsValid()) << "the Transform's too";
    EXPECT_TRUE(AnimatableProperties::Bind(*sr, "sprite").IsValid());
}
