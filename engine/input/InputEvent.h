#pragma once
// One thing that happened at the window: a pointer went down, moved or came up, a key went down or up,
// the window gained or lost focus. The window (app/main.cpp), tests and the replayer queue them with
// Input::QueueEvent; they are applied in the next Input frame phase.
//
// Pointers: id 0 is the left mouse button or the first finger; other fingers take other ids.
// Positions are screen pixels with the origin at the bottom-left and y up (from SDL's top-left
// coordinates: y = Screen::height() - sdlY).
#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Focus };

    Type type = Type::PointerMove;
    int pointerId = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    bool focused = true;

    static InputEvent PointerDown(Vector2 p, int id = 0) { return {Type::PointerDown, id, p}; }
    static InputEvent PointerMove(Vector2 p, int id = 0) { return {Type::PointerMove, id, p}; }
    static InputEvent PointerUp(Vector2 p, int id = 0) { return {Type::PointerUp, id, p}; }
    static InputEvent KeyDown(KeyCode k) { return {Type::KeyDown, 0, {}, k}; }
    static InputEvent KeyUp(KeyCode k) { return {Type::KeyUp, 0, {}, k}; }
    static InputEvent Focus(bool focused) { return {Type::Focus, 0, {}, KeyCode::None, focused}; }
    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
