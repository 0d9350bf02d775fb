/*
 * Turns queued pointer, key and focus events into state that stays fixed for a frame. BeginFrame
 * clears what belonged to the last frame, then applies events in order until one would hide a
 * change already made in this frame; that event and the ones behind it wait. The static Input
 * calls only read the result, apart from QueueEvent, which adds to the queue. Pointer 0 is tracked
 * twice, as a touch record and as the mouse state, and both must be updated together.
 */
#include "engine/input/Input.h"

#include <array>
#include <deque>

#include "engine/app/Application.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct Pointer {
    Touch touch;
    bool changedThisFrame = false;  // began, ended or was canceled in this frame
};

// The input state of one application, advanced in its Input frame phase.
class InputSystem : public Service {
public:
    InputSystem() { hook_ = Application::AddFrameHook(FramePhase::Input, 0, [this] { BeginFrame(); }); }
    // The hook holds a pointer to this object, so it must go when the object does.
    ~InputSystem() override { Application::RemoveFrameHook(hook_); }

    void Queue(const InputEvent& e) { queue_.push_back(e); }

    void BeginFrame() {
        applied_.clear();
        // Ended and canceled pointers were visible for one full frame; they leave before new
        // events are applied, which frees their id for a new press.
        std::erase_if(pointers_, [](const Pointer& p) {
            return p.touch.phase == TouchPhase::Ended || p.touch.phase == TouchPhase::Canceled;
        });
        for (Pointer& p : pointers_) {
            p.touch.phase = TouchPhase::Stationary;
            p.touch.deltaPosition = {};
            p.changedThisFrame = false;
        }
        keyDown_.fill(false);
        keyUp_.fill(false);
        mouseDown_ = mouseUp_ = false;
        Vector2 before = mouse_;
        while (!queue_.empty()) {
            // Example: a press and release queued together. The press is applied now and the
            // release is refused; next frame the pointer is no longer marked as changed, so the
            // release goes through.
            if (!Apply(queue_.front())) break;  // it would undo a change of this frame: next frame
            applied_.push_back(queue_.front());
            queue_.pop_front();
        }
        // Covers the net movement of all events in this frame, hovering included. A press zeroes
        // it, so a finger landing far from the last position does not read as a drag.
        mouseDelta_ = mouseDown_ ? Vector2{} : mouse_ - before;
    }

    Pointer* Find(int id) {
        for (Pointer& p : pointers_)
            if (p.touch.fingerId == id) return &p;
        return nullptr;
    }

    static bool Ended(const Pointer& p) {
        return p.touch.phase == TouchPhase::Ended || p.touch.phase == TouchPhase::Canceled;
    }

    // Returns false to keep the event queued for the next frame, and true when it is done with,
    // which includes events that are ignored. A refusal must come before any state is changed,
    // because the same event is applied again later.
    bool Apply(const InputEvent& e) {
        using T = InputEvent::Type;
        switch (e.type) {
            case T::PointerDown: {
                Pointer* p = Find(e.pointerId);
                if (p && p->changedThisFrame) return false;
                if (p && !Ended(*p)) return ApplyMove(*p, e);  // a second press of a held pointer is a move
                if (p) std::erase_if(pointers_, [&](const Pointer& q) { return q.touch.fingerId == e.pointerId; });
                Pointer n;
                n.touch = {e.pointerId, e.position, {}, TouchPhase::Began};
                n.changedThisFrame = true;
                pointers_.push_back(n);
                if (e.pointerId == 0) {
                    mouse_ = e.position;
                    mouseHeld_ = mouseDown_ = true;
                }
                return true;
            }
            case T::PointerMove: {
                Pointer* p = Find(e.pointerId);
                // For a pointer that is not down there is no touch to move, so only the mouse
                // position can change.
                if (p && !Ended(*p)) return ApplyMove(*p, e);
                if (e.pointerId == 0) mouse_ = e.position;  // hovering
                return true;
            }
            case T::PointerUp: {
                Pointer* p = Find(e.pointerId);
                if (!p || Ended(*p)) return true;  // nothing is down: ignored
                if (p->changedThisFrame) return false;
                // Adds to movement already made in this frame: from x = 0, a move to 3 and a
                // release at 5 give a delta of 5.
                p->touch.deltaPosition += e.position - p->touch.position;
                p->touch.position = e.position;
                p->touch.phase = TouchPhase::Ended;
                p->changedThisFrame = true;
                if (e.pointerId == 0) {
                    mouse_ = e.position;
                    mouseHeld_ = false;
                    mouseUp_ = true;
                }
                return true;
            }
            case T::KeyDown: {
                size_t k = Index(e.key);
                if (k == 0) return true;
                // A release and a new press of the same key in one frame would otherwise read as a
                // key that never came up.
                if (keyUp_[k]) return false;
                if (!keyHeld_[k]) keyHeld_[k] = keyDown_[k] = true;  // repeats of a held key are ignored
                return true;
            }
            case T::KeyUp: {
                size_t k = Index(e.key);
                if (k == 0 || !keyHeld_[k]) return true;
                if (keyDown_[k]) return false;
                keyHeld_[k] = false;
                keyUp_[k] = true;
                return true;
            }
            case T::Focus: {
                if (!e.focused) {
                    // Nothing stays held while the window cannot see its release.
                    for (Pointer& p : pointers_)
                        if (p.changedThisFrame && !Ended(p)) return false;
                    for (size_t k = 1; k < kKeys; ++k)
                        if (keyDown_[k]) return false;
                    for (Pointer& p : pointers_) {
                        if (Ended(p)) continue;
                        // A canceled pointer 0 also reads as a mouse release, so code waiting for
                        // the button to come up is not left hanging.
                        p.touch.phase = TouchPhase::Canceled;
                        p.changedThisFrame = true;
                        if (p.touch.fingerId == 0) {
                            mouseHeld_ = false;
                            mouseUp_ = true;
                        }
                    }
                    for (size_t k = 1; k < kKeys; ++k)
                        if (keyHeld_[k]) keyHeld_[k] = false, keyUp_[k] = true;
                }
                // Called when the event is applied, not when it is queued, so the application's
                // focus changes in step with the input around it.
                Application::SetFocus(e.focused);
                return true;
            }
        }
        return true;
    }

    bool ApplyMove(Pointer& p, const InputEvent& e) {
        Vector2 d = e.position - p.touch.position;
        p.touch.position = e.position;
        // A touch that began in this frame stays Began with no delta and just takes the new
        // position. Later moves add up, and one that goes nowhere leaves the touch Stationary.
        if (p.touch.phase != TouchPhase::Began) {
            p.touch.deltaPosition += d;
            if (p.touch.deltaPosition != Vector2{}) p.touch.phase = TouchPhase::Moved;
        }
        if (e.pointerId == 0) mouse_ = e.position;
        return true;
    }

    // Codes out of range share slot 0, which key events never set, so they read as not pressed
    // instead of indexing past the arrays.
    static size_t Index(KeyCode k) {
        auto i = static_cast<size_t>(k);
        return i < kKeys ? i : 0;
    }

    int hook_ = 0;
    std::deque<InputEvent> queue_;
    std::vector<InputEvent> applied_;
    std::vector<Pointer> pointers_;
    Vector2 mouse_, mouseDelta_;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    // Held lasts from press to release; down and up are cleared at the start of each frame.
    std::array<bool, kKeys> keyHeld_{}, keyDown_{}, keyUp_{};
};

InputSystem& S() { return Application::GetService<InputSystem>(); }

}  // namespace

void Input::QueueEvent(const InputEvent& event) { S().Queue(event); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDown_; }
bool Input::GetMouseButton(int button) { return button == 0 && S().mouseHeld_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUp_; }
Vector2 Input::mousePosition() { return S().mouse_; }
Vector2 Input::mouseDelta() { return S().mouseDelta_; }

int Input::touchCount() { return static_cast<int>(S().pointers_.size()); }

// The index is a place in the current list, not a finger id, and shifts when an earlier touch is
// removed. Follow a finger by its fingerId.
Touch Input::GetTouch(int index) {
    auto& p = S().pointers_;
    if (index < 0 || index >= static_cast<int>(p.size())) {
        Log::Error("Input.GetTouch: no touch {} (there are {})", index, p.size());
        return Touch{};
    }
    return p[static_cast<size_t>(index)].touch;
}

std::vector<Touch> Input::touches() {
    std::vector<Touch> out;
    for (auto& p : S().pointers_) out.push_back(p.touch);
    return out;
}

bool Input::GetKeyDown(KeyCode key) { return S().keyDown_[InputSystem::Index(key)] && key != KeyCode::None; }
bool Input::GetKey(KeyCode key) { return S().keyHeld_[InputSystem::Index(key)] && key != KeyCode::None; }
bool Input::GetKeyUp(KeyCode key) { return S().keyUp_[InputSystem::Index(key)] && key != KeyCode::None; }

bool Input::anyKey() {
    for (bool h : S().keyHeld_)
        if (h) return true;
    return false;
}

// Includes events that were applied without effect, such as a release with nothing down, but not
// those still waiting. The list is cleared at the next frame, so copy it to keep it.
const std::vector<InputEvent>& Input::eventsThisFrame() { return S().applied_; }

}  // namespace engine
