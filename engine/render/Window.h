#pragma once
// The game's window: opens it (resizable, 1280x720 by default), toggles full screen, and pumps its events as
// plain engine events for app/main.cpp to route (pointer and keys to the input module, close to
// Application::Quit). Positions are screen pixels with the origin at the bottom-left, y up; the window keeps
// engine::Screen's size in step with its drawable size.
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title;  // empty: the product's name
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool resizable = true;
};

enum class WindowEventType {
    PointerDown,  // mouse button pressed (the left button is the primary pointer, touch 0)
    PointerMove,
    PointerUp,
    Wheel,  // `delta` in wheel steps
    KeyDown,
    KeyUp,
    FocusGained,
    FocusLost,
    Resized,         // `size`: the new drawable size in pixels
    CloseRequested,  // the window's close button or the system's quit
};

struct WindowEvent {
    WindowEventType type = WindowEventType::PointerMove;
    Vector2 position;     // pointer events: screen pixels, bottom-left origin
    Vector2 delta;        // wheel steps
    int button = 0;       // 0 left, 1 right, 2 middle
    int key = 0;          // key events: the SDL key code
    std::string keyName;  // "Escape", "F11", "A", "Left", "Space", "Return" (SDL's key names)
    bool repeat = false;  // a key held down repeating
    Vector2Int size;      // Resized
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (and a log line) when no window can be opened (no display).
    bool Open(const WindowOptions& options);
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* handle() const { return window_; }

    // Calls `handler` for each waiting event. Resizes update engine::Screen before the handler sees them.
    void PollEvents(const std::function<void(const WindowEvent&)>& handler);
    void SetFullScreen(bool on);
    bool fullScreen() const { return fullScreen_; }
    Vector2Int windowSize() const;    // in window points
    Vector2Int drawableSize() const;  // in pixels (larger on high-dpi displays)

    // The conversion PollEvents uses, given the window's size in points and its drawable size in pixels.
    static std::optional<WindowEvent> Translate(const SDL_Event& e, Vector2Int windowSize, Vector2Int drawableSize);

private:
    void SyncScreen();
    SDL_Window* window_ = nullptr;
    bool fullScreen_ = false;
    bool videoInit_ = false;
};

}  // namespace engine
