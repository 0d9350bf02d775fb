#pragma once
// Pointer and key input for tests and tools, fed through Input::QueueEvent like the window's.
// The single calls queue an event for the next frame; the gesture calls also step the running
// application one frame at a time (with `frameTime` seconds of real time each), so after them the
// gesture is complete:
//   InputSimulator input;
//   input.Tap({640, 360});                           // press, one frame held, release
//   input.Drag({900, 400}, {100, 400}, 30);          // press, 30 frames of moves, release
//   input.PressKey(KeyCode::Escape);
#include <map>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputSimulator {
public:
    explicit InputSimulator(double frameTime = 1.0 / 60.0) : frameTime_(frameTime) {}

    // Queued for the next frame.
    void Press(Vector2 screenPoint, int pointer = 0);
    void MoveTo(Vector2 screenPoint, int pointer = 0);
    void Release(int pointer = 0);  // where the pointer is
    void Release(Vector2 screenPoint, int pointer = 0);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void SetFocus(bool focused);

    // Steps the application.
    void Step(int frames = 1);
    // Press, `holdFrames` frames held, release; ends after the frame of the release.
    void Tap(Vector2 screenPoint, int holdFrames = 1, int pointer = 0);
    // Press at `from`; in each of the next `frames` frames one step along the line; release at `to` in
    // the frame after the last step (the pointer is still then, so nothing is thrown). For a flick,
    // queue the last MoveTo and the Release together.
    void Drag(Vector2 from, Vector2 to, int frames, int pointer = 0);
    // The same along a path of points (the press at the first point), spread evenly by length.
    void DragAlong(const std::vector<Vector2>& points, int frames, int pointer = 0);
    // Key down for one frame, then up.
    void PressKey(KeyCode key);

    Vector2 position(int pointer = 0) const;

private:
    double frameTime_;
    std::map<int, Vector2> positions_;
};

// Where a path of points is after `fraction` (0..1) of its length.
Vector2 PointAlongPath(const std::vector<Vector2>& points, float fraction);

}  // namespace engine
