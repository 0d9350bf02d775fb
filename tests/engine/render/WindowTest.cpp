#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Window.h"

using namespace engine;

TEST(WindowEvents, PointerAndKeyEventsBecomeEngineEvents) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 0;
    e.button.y = 0;
    // Window of 1280x720 points; on a high-dpi display twice as many pixels.
    for (auto [pixels, scale] : {std::pair{Vector2Int{1280, 720}, 1.0f}, {Vector2Int{2560, 1440}, 2.0f}}) {
        auto ev = Window::Translate(e, {1280, 720}, pixels);
        ASSERT_TRUE(ev);
        EXPECT_EQ(ev->type, WindowEventType::PointerDown);
        EXPECT_EQ(ev->button, 0);
        // The top-left pixel is at the top of a y-up screen.
        EXPECT_FLOAT_EQ(ev->position.x, 0);
        EXPECT_FLOAT_EQ(ev->position.y, float(pixels.y) - 1);
        e.button.x = 640;
        e.button.y = 719;
        ev = Window::Translate(e, {1280, 720}, pixels);
        EXPECT_FLOAT_EQ(ev->position.x, 640 * scale);
        EXPECT_NEAR(ev->position.y, scale - 1, 1e-4);  // the bottom row of points: inside the screen
        e.button.x = e.button.y = 0;
    }

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    auto ev = Window::Translate(k, {1280, 720}, {1280, 720});
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, WindowEventType::KeyDown);
    EXPECT_EQ(ev->keyName, "Escape");
    k.key.keysym.sym = SDLK_F11;
    EXPECT_EQ(Window::Translate(k, {1280, 720}, {1280, 720})->keyName, "F11");

    SDL_Event q{};
    q.type = SDL_QUIT;
    EXPECT_EQ(Window::Translate(q, {1, 1}, {1, 1})->type, WindowEventType::CloseRequested);
    SDL_Event other{};
    other.type = SDL_JOYAXISMOTION;
    EXPECT_FALSE(Window::Translate(other, {1, 1}, {1, 1}));
}
