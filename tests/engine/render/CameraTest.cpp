/*
 * Checks cameras in two ways: by converting points between screen, viewport and world, and by
 * drawing sprites and reading the result. The conversion tests fix the screen at 1280 by 720 and
 * compare with values worked out by hand or with the point they began from. In a screen point z is
 * the depth in front of the camera, not a world z. The drawing tests place sprites, call Frame and
 * then look at the returned image and at the render service's last frame, which describes the
 * latest call only.
 */
#include "RenderTestUtil.h"
#include "engine/resources/ProjectSettings.h"

using namespace rendertest;

namespace {
class Cameras : public RenderTest {};

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST_F(Cameras, ScreenWorldRoundTripAtDepthForBothProjections) {
    Screen::SetSize(1280, 720);
    struct Case {
        bool ortho;
        Vector3 position;
        Vector3 euler;
    };
    // The turned and moved cameras matter most: there, depth along the view differs from distance
    // along the world's z axis, so mixing the two would show.
    for (Case c : {Case{true, {0, 0, -10}, {}}, Case{false, {0, 0, -10}, {}}, Case{false, {3, -2, -25}, {0, 0, 15}},
                   Case{true, {1, 1, -5}, {10, 20, 0}}, Case{false, {0, 0, -10}, {5, -10, 0}}}) {
        Camera* cam = c.ortho ? OrthoCamera(5) : PerspectiveCamera(60);
        cam->transform()->SetPosition(c.position);
        cam->transform()->SetEulerAngles(c.euler);
        for (Vector3 s : {Vector3{0, 0, 10}, Vector3{640, 360, 1}, Vector3{1279, 719, 10}, Vector3{100, 600, 137.5f}}) {
            Vector3 w = cam->ScreenToWorldPoint(s);
            // The tolerance is wider here because the point passes through world space and back,
            // with coordinates above a thousand. Screen to viewport and back stays exact enough
            // for the default.
            ExpectNear(cam->WorldToScreenPoint(w), s, 2e-2f);
            Vector3 v = cam->WorldToViewportPoint(w);
            ExpectNear(cam->ViewportToWorldPoint(v), w, 2e-2f);
            ExpectNear(cam->ViewportToScreenPoint(cam->ScreenToViewportPoint(s)), s);
            // The ray through the point passes through the world point at that depth.
            Ray ray = cam->ScreenPointToRay(s);
            // The ray starts on the near plane, so the depth is not the distance along it.
            // Projecting w onto the direction gives that distance, and the point found there
            // equals w only if the ray really passes through it.
            float along = Vector3::Dot(w - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), w, 2e-2f);
        }
        // Destroyed at once so that cameras do not pile up from case to case.
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(Cameras, PerspectiveMatchesTheFieldOfViewAndDepth) {
    Screen::SetSize(1280, 720);
    Camera* cam = PerspectiveCamera(60);
    // Screen centre at depth 10 from a camera at z -10 is the origin; the top edge is 10 tan 30 up.
    ExpectNear(cam->ScreenToWorldPoint({640, 360, 10}), {0, 0, 0});
    // The 60 degrees are the full vertical angle, so half the height at depth 10 is about 5.77.
    // The half width is 16/9 of that, about 10.26.
    float half = 10 * std::tan(30 * Mathf::Deg2Rad);
    ExpectNear(cam->ScreenToWorldPoint({640, 720, 10}), {0, half, 0});
    ExpectNear(cam->ScreenToWorldPoint({1280, 360, 10}), {half * 16 / 9, 0, 0});
    // Twice as deep, twice as far out.
    ExpectNear(cam->ScreenToWorldPoint({1280, 720, 20}), {half * 32 / 9, 2 * half, 10});
    ExpectNear(cam->WorldToScreenPoint({0, half, 0}), {640, 720, 10});
    // Moving the camera in z zooms: the same world point moves away from the centre.
    cam->transform()->SetPosition({0, 0, -5});
    // From z -10 one unit covers about 62 pixels, and from z -5 twice that, about 125. The bound
    // of 1.9 times leaves a margin below the exact factor of 2.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 640 + 1280 / 2 / (half * 16 / 9) * 1.9f);
    Ray r = cam->ScreenPointToRay({640, 360, 0});
    ExpectNear(r.direction, {0, 0, 1});
    EXPECT_NEAR(r.origin.z, -5 + cam->nearClipPlane, 1e-4);
}

TEST_F(Cameras, PerspectiveDrawsDeeperSpritesSmaller) {
    PerspectiveCamera(60);
    Place("AtZero", SolidSprite("A", kRed), {-3, 0, 0});
    Place("Deeper", SolidSprite("B", kGreen), {3, 0, 10});
    Image img = Frame();
    auto& frame = RenderService::Get().lastFrame();
    ASSERT_TRUE(frame.Find("AtZero") && frame.Find("Deeper"));
    float near = frame.Find("AtZero")->screenRect.width, far = frame.Find("Deeper")->screenRect.width;
    // The sprites are at depths 10 and 20, so the second is half as wide. Its pixel count falls
    // with the square, to a quarter, which is checked further down.
    EXPECT_NEAR(far / near, 0.5f, 0.02f);
    int red = 0, green = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color32 c = img.GetPixel(x, y);
            // Near gives true or false, which adds 1 or 0.
            red += Near(c, kRed);
            green += Near(c, kGreen);
        }
    EXPECT_NEAR(float(green) / float(red), 0.25f, 0.05f);

    // Behind the camera: not drawn.
    Place("Behind", SolidSprite("C", kBlue), {0, 0, -20});
    Frame();
    EXPECT_EQ(RenderService::Get().lastFrame().Find("Behind"), nullptr);
}

TEST_F(Cameras, CullingMaskAndVisibility) {
    Camera* cam = OrthoCamera();
    int characters = LayerMask::NameToLayer("Characters");
    // The test stops here if the layer is unknown, because shifting by a negative number below
    // would be undefined.
    ASSERT_GE(characters, 0);
    auto* hero = Place("Hero", SolidSprite("Hero", kGreen), {0, 0, 0});
    hero->gameObject()->layer = characters;
    auto* far = Place("FarAway", SolidSprite("Far", kRed), {100, 0, 0});
    // Every layer except the hero's. The hero is now left out by the mask and FarAway by lying
    // outside the view, so the camera has no items at all.
    cam->cullingMask = ~(1 << characters);
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kBlack));
    EXPECT_FALSE(hero->isVisible());
    EXPECT_FALSE(far->isVisible());
    EXPECT_EQ(RenderService::Get().lastFrame().cameras.at(0).items.size(), 0u);

    cam->cullingMask = 1 << characters;
    img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kGreen));
    EXPECT_TRUE(hero->isVisible());
    EXPECT_TRUE(hero->IsVisibleFrom(*cam));
    EXPECT_FALSE(far->IsVisibleFrom(*cam));
}

TEST_F(Cameras, DepthOrderViewportsAndMain) {
    Camera* back = OrthoCamera(4.5f, "Back");
    back->backgroundColor = Color::blue();
    Camera* front = OrthoCamera(4.5f, "Front");
    // With this tag the front camera is not a candidate for main, which is why main is null once
    // the back camera is disabled, although the front one still runs.
    front->gameObject()->tag = "Untagged";
    // The lower depth draws first, and allCameras lists in the same order: back at -1, then front
    // at 1.
    front->depth = 1;
    // The right half of a 160 by 90 picture: pixel 20 belongs to the back camera alone and pixel
    // 140 to both. The middle of this viewport is at 80 + 40 = 120.
    front->rect = {0.5f, 0, 0.5f, 1};
    front->backgroundColor = Color::red();
    back->depth = -1;
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 20, 45), kBlue));
    EXPECT_TRUE(Near(At(img, 140, 45), kRed));
    EXPECT_EQ(Camera::main(), back);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{back, front}));
    // A viewport keeps the camera's vertical size; its aspect is the viewport's.
    EXPECT_FLOAT_EQ(front->aspect(), 80.0f / 90.0f);
    EXPECT_NEAR(front->WorldToScreenPoint({0, 0, 0}).x, 120, 1e-3);

    // Depth clear draws over what the earlier camera drew.
    front->clearFlags = CameraClearFlags::Nothing;
    // Without a clear the front camera no longer paints its red background, so the blue that the
    // back camera drew across the whole picture shows through.
    img = Frame();
    EXPECT_TRUE(Near(At(img, 140, 45), kBlue));
    back->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
