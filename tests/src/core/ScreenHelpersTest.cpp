/*
 * These tests check the helpers that relate world objects, the screen and a UI canvas. The
 * visibility test runs the same sprites past an orthographic and then a perspective camera, and
 * also reads the planes that the calls leave in Util::storedCameraPlanes. The canvas test converts
 * screen and world points to canvas points, then sets the four edges of a stretched panel.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Screen.h"
#include "engine/art/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Game.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/core/QfUtils.h"
#include "src/core/Util.h"

using namespace engine;
using nookery::Util;

namespace {
Camera* MakeCamera(bool orthographic) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = orthographic;
    cam->orthographicSize = 5;
    cam->fieldOfView = 60;
    return cam;
}
SpriteRenderer* MakeSprite(Vector3 at) {
    // The sprite is created on the first call and shared by every later one, while each call still
    // makes its own object.
    static Sprite* s = Sprite::Create("Test_Unit", std::make_shared<engine::Image>(100, 100, Color32{255, 255, 255, 255}));
    GameObject* go = GameObject::Create("Thing");
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = s;
    return r;
}
}  // namespace

TEST(ScreenHelpers, VisibilityAgainstTheCamerasViewVolume) {
    engine::testing::Game game;
    // At 16:9 the orthographic view reaches 5 * 16 / 9 = 8.89 units to each side. The perspective
    // view at distance 10 reaches about 10.26, so a sprite at x = 12 is outside both.
    Screen::SetSize(1600, 900);
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera* cam = MakeCamera(ortho);
        EXPECT_TRUE(Util::IsVisibleFrom(MakeSprite({0, 0, 0}), cam));
        EXPECT_TRUE(Util::IsVisibleFrom(MakeSprite({8.5f, 0, 0}), cam)) << "half inside the right edge";
        EXPECT_FALSE(Util::IsVisibleFrom(MakeSprite({12, 0, 0}), cam));
        EXPECT_FALSE(Util::IsVisibleFrom(MakeSprite({0, 0, -20}), cam)) << "behind the camera";
        // The null entry has to be skipped, and one visible sprite is enough even when the first
        // in the list is out of view.
        EXPECT_TRUE(Util::AnyVisibleFromMain({MakeSprite({30, 0, 0}), nullptr, MakeSprite({0, 1, 0})}));
        EXPECT_FALSE(Util::AnyVisibleFromMain({MakeSprite({30, 0, 0})}));
        // The planes face inwards: the camera's own forward point is inside all of them.
        for (const Vector4& p : Util::storedCameraPlanes) EXPECT_GE(p.x * 0 + p.y * 0 + p.z * 5 + p.w, 0);
        // Destruction takes effect at the end of the frame, so the step is needed before the next
        // pass makes another object tagged MainCamera.
        Destroy(cam->gameObject());
        game.Step();
    }
}

TEST(ScreenHelpers, CanvasPointsAndRectEdges) {
    engine::testing::Game game;
    Screen::SetSize(1280, 720);
    GameObject* go = GameObject::Create("UICanvas");
    go->UseTransform<ui::RectTransform>();
    auto* canvas = go->AddComponent<ui::Canvas>();
    game.Step();
    // Canvas points are measured from the centre: (1280, 720) less half the screen, (640, 360),
    // gives (640, 360) for the corner.
    Vector2 centre = Util::ScreenPointToCanvasPoint({640, 360}, canvas);
    EXPECT_NEAR(centre.x, 0, 0.01);
    EXPECT_NEAR(centre.y, 0, 0.01);
    Vector2 corner = Util::ScreenPointToCanvasPoint({1280, 720}, canvas);
    EXPECT_NEAR(corner.x, 640, 0.01);
    EXPECT_NEAR(corner.y, 360, 0.01);

    Camera* cam = MakeCamera(true);
    Vector2 p = Util::WorldPositionToCanvasPoint({0, 5, 0}, cam, canvas);  // top centre of the view
    EXPECT_NEAR(p.x, 0, 0.5);
    EXPECT_NEAR(p.y, 360, 0.5);
    LogCapture log;
    // A null camera gives the zero vector and a log message, which is why the capture is opened
    // before the call.
    EXPECT_EQ(Util::WorldPositionToCanvasPoint({1, 1, 1}, nullptr, canvas), Vector2{});
    EXPECT_TRUE(log.Contains("For some reason we passed in a null camera?"));

    auto* rt = GameObject::Create("Panel", go->transform())->UseTransform<ui::RectTransform>();
    // With the anchors on the parent's corners, the offsets act as insets. Left and bottom go into
    // offsetMin unchanged, while right and top go into offsetMax negated, so 30 and 40 become -30
    // and -40.
    rt->SetAnchors({0, 0}, {1, 1});
    Quillforge::QfUtils::SetLeft(rt, 10);
    Quillforge::QfUtils::SetBottom(rt, 20);
    Quillforge::QfUtils::SetRight(rt, 30);
    Quillforge::QfUtils::SetTop(rt, 40);
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
}
