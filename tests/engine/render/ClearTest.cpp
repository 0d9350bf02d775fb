// Clearing is skipped only where nothing could show through: the screen's fill under a camera clearing all
// of it, a camera's clear under an opaque sprite covering its whole view.
#include "RenderTestUtil.h"

using namespace rendertest;

namespace {

class Clears : public RenderTest {};

TEST_F(Clears, WhatIsNotCoveredStillShowsTheClearColour) {
    struct Case {
        const char* name;
        int width;       // of the sprite, pixels (the view is 160 wide)
        uint8_t alpha;   // of its texels
        float tint;      // the renderer's colour's alpha
        int column;      // looked at
        Color32 expect;
    } cases[] = {
        {"opaque, covering", 160, 255, 1, 159, kRed},
        {"opaque, a column short", 159, 255, 1, 159, kBlue},
        {"half transparent, covering", 160, 128, 1, 80, {128, 0, 127, 255}},
        {"tinted half, covering", 160, 255, 0.5f, 80, {128, 0, 127, 255}},
    };
    Camera* cam = OrthoCamera();
    cam->backgroundColor = Color::blue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = std::make_shared<Image>(c.width, 90, Color32{255, 0, 0, c.alpha});
        SpriteRenderer* r = Place(c.name, Sprite::Create(c.name, img, 10), {0, 0, 0});
        r->color.a = c.tint;
        Frame();  // the texture is uploaded, so its opacity is known
        Image out = Frame();
        EXPECT_TRUE(Near(At(out, c.column, 45), c.expect, 2)) << Str(At(out, c.column, 45));
        r->gameObject()->SetActive(false);
    }
}

TEST_F(Clears, TheScreenOutsideACamerasViewportShowsTheBackground) {
    Camera* cam = OrthoCamera();
    cam->backgroundColor = Color::blue();
    cam->rect = {0, 0, 0.5f, 1};
    RenderService::Get().background = Color::green();
    Image out = Frame();
    EXPECT_TRUE(Near(At(out, 40, 45), kBlue)) << Str(At(out, 40, 45));
    EXPECT_TRUE(Near(At(out, 120, 45), kGreen)) << Str(At(out, 120, 45));
    cam->rect = {0, 0, 1, 1};
    out = Frame();
    EXPECT_TRUE(Near(At(out, 120, 45), kBlue)) << Str(At(out, 120, 45));
}

}  // namespace
