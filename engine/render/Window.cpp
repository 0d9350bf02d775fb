/*
 * Owns the SDL window, keeps the engine's Screen in step with it and turns SDL events into the
 * engine's own. Open must succeed before the size and full-screen calls have any effect.
 * PollEvents drains the SDL queue and updates Screen on a size change before the handler hears of
 * it.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/base/Log.h"

namespace engine {

// The window goes first, while the video subsystem it depends on is still running.
Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowOptions& o) {
    // A second call keeps the open window and ignores the new options.
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start the video system (no display?): ") + SDL_GetError());
        return false;
    }
    // Set before the window is created, so the destructor shuts video down even when creation
    // fails.
    videoInit_ = true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The desktop kind covers the screen at its present resolution and does not switch the display
    // mode.
    if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::string title = o.title.empty() ? Application::productName() : o.title;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                               std::max(1, o.height), flags);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    fullScreen_ = o.fullScreen;
    Screen::SetFullScreen(fullScreen_);
    SyncScreen();
    return true;
}

Vector2Int Window::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

Vector2Int Window::drawableSize() const {
    int w = 0, h = 0;
    if (!window_) return {0, 0};
    // With a renderer attached, its output size is what gets drawn into; before that the window's
    // own pixel size is used. On a high-DPI display both can be larger than windowSize().
    if (SDL_Renderer* r = SDL_GetRenderer(window_))
        SDL_GetRendererOutputSize(r, &w, &h);
    else
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {w, h};
}

void Window::SyncScreen() {
    Vector2Int d = drawableSize();
    // A zero in either direction is ignored, so Screen keeps its last size.
    if (d.x > 0 && d.y > 0) Screen::SetSize(d.x, d.y);
}

void Window::SetFullScreen(bool on) {
    if (!window_ || on == fullScreen_) return;
    // The flag and Screen change only after SDL has agreed, so a failed switch leaves both as they
    // were.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot change full screen: ") + SDL_GetError());
        return;
    }
    fullScreen_ = on;
    Screen::SetFullScreen(on);
    SyncScreen();
}

std::optional<WindowEvent> Window::Translate(const SDL_Event& e, Vector2Int win, Vector2Int px) {
    // Mouse positions arrive in window units and leave in pixels. For an 800x600 window with
    // 1600x1200 pixels both factors are 2, so (10, 0) becomes (20, 1199). A zero window size gives
    // a factor of 1 instead of a division by zero.
    float sx = win.x > 0 ? float(px.x) / float(win.x) : 1.0f;
    float sy = win.y > 0 ? float(px.y) / float(win.y) : 1.0f;
    // SDL counts rows from the top; the engine's screen y runs up from the bottom row.
    auto point = [&](int x, int y) { return Vector2{float(x) * sx, float(px.y) - 1.0f - float(y) * sy}; };
    // SDL numbers left, middle and right 1, 2 and 3; here they become 0, 2 and 1. Further buttons
    // keep SDL's numbers, from 4 up, so none clash.
    auto button = [](Uint8 b) {
        return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : int(b);
    };
    WindowEvent out;
    switch (e.type) {
        case SDL_QUIT: out.type = WindowEventType::CloseRequested; return out;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown : WindowEventType::PointerUp;
            out.position = point(e.button.x, e.button.y);
            out.button = button(e.button.button);
            return out;
        case SDL_MOUSEMOTION:
            out.type = WindowEventType::PointerMove;
            out.position = point(e.motion.x, e.motion.y);
            return out;
        case SDL_MOUSEWHEEL:
            out.type = WindowEventType::Wheel;
            out.delta = {e.wheel.preciseX, e.wheel.preciseY};
            return out;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            // This key code follows the keyboard layout; it does not name the key's physical
            // place.
            out.key = e.key.keysym.sym;
            out.keyName = SDL_GetKeyName(e.key.keysym.sym);
            out.repeat = e.key.repeat != 0;
            return out;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = WindowEventType::FocusGained; return out;
                case SDL_WINDOWEVENT_FOCUS_LOST: out.type = WindowEventType::FocusLost; return out;
                case SDL_WINDOWEVENT_CLOSE: out.type = WindowEventType::CloseRequested; return out;
                // SDL sends this for resizes by the user and by the program alike, while
                // SDL_WINDOWEVENT_RESIZED leaves out the program's own.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.type = WindowEventType::Resized;
                    out.size = px;
                    return out;
                default: return std::nullopt;
            }
        default: return std::nullopt;
    }
}

void Window::PollEvents(const std::function<void(const WindowEvent&)>& handler) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreen();
        // The sizes are read again for each event, since an earlier event or its handler may have
        // changed them.
        auto ev = Translate(e, windowSize(), drawableSize());
        // Events without an engine counterpart are dropped here, and with an empty handler the
        // queue is still drained.
        if (ev && handler) handler(*ev);
    }
}

}  // namespace engine
