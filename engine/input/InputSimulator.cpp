/*
 * Queues pointer and key events and, for whole gestures, steps the running application between
 * them so that press, moves and release land in separate frames. The pointer calls store their
 * place in positions_, so a release without a point uses the place last queued, even if no frame
 * has applied it yet.
 */
#include "engine/input/InputSimulator.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"

namespace engine {

// Walks the segments, taking each length off the distance still wanted. For (0, 0), (100, 0),
// (100, 300) and 0.5 the total is 400 and 200 is wanted; 100 is left for the second segment,
// giving (100, 100).
Vector2 PointAlongPath(const std::vector<Vector2>& points, float fraction) {
    if (points.empty()) return {};
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vector2::Distance(points[i - 1], points[i]);
    if (total <= 0) return points.back();
    float want = Mathf::Clamp01(fraction) * total;
    for (size_t i = 1; i < points.size(); ++i) {
        float len = Vector2::Distance(points[i - 1], points[i]);
        // The len test avoids dividing 0 by 0 when the path begins with a repeated point.
        if (want <= len && len > 0) return Vector2::Lerp(points[i - 1], points[i], want / len);
        want -= len;
    }
    return points.back();
}

void InputSimulator::Press(Vector2 p, int pointer) {
    positions_[pointer] = p;
    Input::QueueEvent(InputEvent::PointerDown(p, pointer));
}

void InputSimulator::MoveTo(Vector2 p, int pointer) {
    positions_[pointer] = p;
    Input::QueueEvent(InputEvent::PointerMove(p, pointer));
}

void InputSimulator::Release(int pointer) { Release(position(pointer), pointer); }

void InputSimulator::Release(Vector2 p, int pointer) {
    positions_[pointer] = p;
    Input::QueueEvent(InputEvent::PointerUp(p, pointer));
}

void InputSimulator::KeyDown(KeyCode key) { Input::QueueEvent(InputEvent::KeyDown(key)); }
void InputSimulator::KeyUp(KeyCode key) { Input::QueueEvent(InputEvent::KeyUp(key)); }
void InputSimulator::SetFocus(bool focused) { Input::QueueEvent(InputEvent::Focus(focused)); }

void InputSimulator::Step(int frames) {
    Application* app = Application::Current();
    if (!app) {
        Log::Error("InputSimulator: no application is running, so no frame can be stepped");
        return;
    }
    for (int i = 0; i < frames; ++i) app->Step(frameTime_);
}

void InputSimulator::Tap(Vector2 p, int holdFrames, int pointer) {
    Press(p, pointer);
    Step(std::max(1, holdFrames));
    Release(p, pointer);
    Step();
}

void InputSimulator::Drag(Vector2 from, Vector2 to, int frames, int pointer) { DragAlong({from, to}, frames, pointer); }

void InputSimulator::DragAlong(const std::vector<Vector2>& points, int frames, int pointer) {
    if (points.empty()) return;
    // At least one move is made, so the pointer reaches the last point before the release. With 30
    // frames the call steps 32: one for the press, 30 for the moves and one for the release.
    frames = std::max(1, frames);
    Press(points.front(), pointer);
    Step();
    for (int k = 1; k <= frames; ++k) {
        MoveTo(PointAlongPath(points, static_cast<float>(k) / static_cast<float>(frames)), pointer);
        Step();
    }
    Release(points.back(), pointer);
    Step();
}

void InputSimulator::PressKey(KeyCode key) {
    KeyDown(key);
    Step();
    KeyUp(key);
    Step();
}

Vector2 InputSimulator::position(int pointer) const {
    auto it = positions_.find(pointer);
    return it == positions_.end() ? Input::mousePosition() : it->second;
}

}  // namespace engine
