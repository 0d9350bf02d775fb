#pragma once
// What the event system hands to handlers: ray-cast results and the state of one pointer.
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace engine::ui {

class BaseRaycaster;
class EventSystem;

// One thing under a screen point, as a ray caster found it.
struct RaycastResult {
    Ref<GameObject> gameObject;  // the graphic's object, or the hit collider's object
    Ref<BaseRaycaster> module;   // the ray caster that found it
    Ref<Collider> collider;      // world hits
    float distance = 0;          // from the camera along the ray (0 for overlay canvases)
    int index = 0;               // place in the ray caster's own list
    int depth = 0;               // user interface: drawing position (larger is in front)
    int sortingLayer = 0;        // sorting layer value of the canvas
    int sortingOrder = 0;        // sorting order of the canvas
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    bool isValid() const { return gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem_(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem() const { return eventSystem_; }
    GameObject* selectedObject() const;
    // A handler that consumed the event marks it used.
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    bool used() const { return used_; }

private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// The state of one pointer (pointer 0 is the mouse or the first finger).
class PointerEventData : public BaseEventData {
public:
    explicit PointerEventData(EventSystem* system = nullptr) : BaseEventData(system) {}

    int pointerId = 0;
    Vector2 position;       // screen pixels, bottom-left origin
    Vector2 delta;          // movement since the last frame
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0;      // unscaled time of the last press
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

    Ref<GameObject> pointerEnter;     // the object the pointer is over (lowest in the hierarchy)
    Ref<GameObject> pointerPress;     // the object that took the press (its pointer-down or click handler)
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;  // the object under the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // the objects the pointer is inside, innermost first

    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
};

}  // namespace engine::ui
