#pragma once
// A small world for the renderer's tests: a headless game on the software back end with a small screen,
// sprites made in code, and helpers to place cameras and sprites and to read pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/art/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Game.h"

namespace rendertest {

using namespace engine;

// An opaque sprite of one colour, w x h pixels, 10 pixels a unit, pivot in the middle.
inline Sprite* SolidSprite(const std::string& name, Color32 c, int w = 20, int h = 20, float ppu = 10) {
    return Sprite::Create(name, std::make_shared<Image>(w, h, c), ppu);
}

// A sprite whose left half is `left` and right half `right`.
inline Sprite* TwoToneSprite(const std::string& name, Color32 left, Color32 right, int w = 20, int h = 20) {
    auto img = std::make_shared<Image>(w, h, left);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) img->SetPixel(x, y, right);
    return Sprite::Create(name, img, 10);
}

inline bool Near(Color32 a, Color32 b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::string Str(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255}, kYellow{255, 255, 0, 255};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<engine::testing::Game>();
        Screen::SetSize(160, 90);
        if (software) {
            ASSERT_TRUE(RenderService::Get().UseSoftwareBackend());
        }
    }
    void TearDown() override {
        game.reset();
        Sprite::ClearAll();
    }

    // An orthographic camera (half height `size` units) at (0, 0, -10) drawing black behind everything.
    Camera* OrthoCamera(float size = 4.5f, const std::string& name = "Camera") {
        Camera* c = GameObject::Create(name)->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = size;
        c->backgroundColor = Color::black();
        c->transform()->SetPosition({0, 0, -10});
        c->gameObject()->tag = "MainCamera";
        return c;
    }
    Camera* PerspectiveCamera(float fov = 60, const std::string& name = "Camera") {
        Camera* c = OrthoCamera(5, name);
        c->orthographic = false;
        c->fieldOfView = fov;
        return c;
    }
    SpriteRenderer* Place(const std::string& name, Sprite* sprite, Vector3 at, const std::string& layer = "Default",
                          int order = 0) {
        auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->SetSortingLayerName(layer);
        r->sortingOrder = order;
        r->transform()->SetPosition(at);
        return r;
    }
    // Steps a frame and returns the screen as drawn.
    Image Frame() {
        game->Step();
        return RenderService::Get().RenderToImage();
    }
    // The pixel at a screen point (bottom-left origin).
    static Color32 At(const Image& img, int x, int y) { return img.GetPixel(x, img.height() - 1 - y); }

    bool software = true;
    std::unique_ptr<engine::testing::Game> game;
};

}  // namespace rendertest
