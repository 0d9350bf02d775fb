#pragma once
// Pointer, touch and keyboard state for this frame. Queued events (InputEvent.h) are applied at the
// start of each frame (FramePhase::Input), so a press queued before a frame is "down" in that frame.
// A second change of the same pointer or key within one frame (a press and its release queued
// together) waits for the next frame, and so does everything queued after it: nothing is lost and
// the order is kept.
//
// The mouse calls read pointer 0 (the left button, or the first finger): pressed this frame, held,
// released this frame, position (kept after the release) and its movement this frame. Every pointer
// that is down is also a touch record with its phase. Losing focus cancels touches and releases keys.
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
ENGINE_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement this frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static void QueueEvent(const InputEvent& event);

    // Pointer 0; only button 0 exists (other buttons read as never pressed).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseDelta();  // zero in the frame of the press

    // Touches in the order they began; ended and canceled ones stay for the frame they end in.
    static int touchCount();
    static Touch GetTouch(int index);  // a default record (and a log line) for a bad index
    static std::vector<Touch> touches();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    // The back key (Escape) went down this frame.
    static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape); }

    // The events applied at the start of this frame, in order (the recorder writes these).
    static const std::vector<InputEvent>& eventsThisFrame();
};

}  // namespace engine
