#pragma once
// The touch dispatcher of a room: filters out touches that belong to the interface, casts each accepted
// press into the room, picks the meant object (movable objects before characters, characters before other
// interactive objects, the front one by sorting), fires taps, double taps (within doubleTapTime) and long
// taps (after LongTapTime) through the objects' click events on all versions, picks a movable object or a
// draggable character up in every copy, carries it with the pointer, scrolls the room while it is held at
// a screen edge, throws it on release, and runs the room's drag-scroll late in every frame.
//
// Each scene that needs touch handling places its own, with the room's Drag on the same object:
//   { "name": "Input", "components": [ { "type": "InputHandler", "LongTapTime": 3, "doubleTapTime": 1 },
//                                      { "type": "Drag", "SmoothTime": 0.6 } ] }
#include "engine/reflect/FieldRange.h"
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "src/core/Singleton.h"

namespace nookery {

class Drag;
class InteractiveObject;
class MoveableObject;
class Room;
class SpineRig;

class InputHandler : public Singleton<InputHandler> {
    ENGINE_OBJECT(InputHandler, Singleton<InputHandler>)
public:
    static constexpr float kRayLength = 500.0f;
    static constexpr float kEdgeScrollStep = 0.25f;  // units per frame
    static constexpr float kEdge = 0.1f;             // viewport fraction at each side
    // A carried object's depth: in front of the room's objects (their colliders are a unit deep, so the depth
    // ranges do not meet) and far enough in front of a room camera at z -10 to be drawn.
    static constexpr float kCarryZ = -1.5f;
    static constexpr float kThrowFactor = 1.6f;
    static constexpr float kMaxThrow = 3.0f;

    float LongTapTime = 3.0f;
    float doubleTapTime = 1.0f;
    template <class V>
    void Fields(V& v) {
        v("LongTapTime", LongTapTime, engine::FieldRange::Seconds(60));
        v("doubleTapTime", doubleTapTime, engine::FieldRange::Seconds(10));
    }

    // Run-time state.
    bool dragEnabled = true;
    bool cameraLocked = false;
    engine::Ref<engine::GameObject> interactableBackgroundObject;
    std::vector<engine::Ref<InteractiveObject>> LastObjectsInteractedWith;
    engine::Vector2 lastPosition;
    engine::RoutineHandle LongTapStartingCoroutine;
    engine::RoutineHandle DoubleTapStartingCoroutine;

    // Properties.
    engine::Camera* MainCamera();  // the running minigame's camera, else the main camera
    Drag* GetDrag() const { return drag_.get(); }
    InteractiveObject* HeldObject() const { return heldObject_.get(); }
    bool CameraLocked() const { return cameraLocked; }
    void SetCameraLocked(bool locked) { cameraLocked = locked; }
    Room* activeRoom() const;
    bool PreventLongTapEvent() const { return preventLongTapEvent_; }
    void SetPreventLongTapEvent(bool prevent) { preventLongTapEvent_ = prevent; }

    // Operations others call.
    void LockCamera(bool locked) { dragEnabled = !locked; }
    void PickupObject(InteractiveObject* pickupObject);
    void DropObject();
    void HandleHeroObject(SpineRig* spineRig);
    void SortMoveableObjects(MoveableObject* droppedObject);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void EdgeScroll();
    void DispatchPress();
    void HandleMoveable(const std::vector<MoveableObject*>& movables);
    void HandleInteractive(const std::vector<InteractiveObject*>& interactives);
    // The front one: the highest sorting layer, then the highest order there; else the first hit.
    InteractiveObject* FrontInteractive(const std::vector<InteractiveObject*>& interactives);
    bool IsDoubleTap(InteractiveObject* obj);
    void FireDoubleTapEvents();
    void RefreshLastObjects(InteractiveObject* pressed);
    void FireClickEvents(InteractiveObject* pressed);
    void RequestLongTap();
    void StopLongTap();
    void FireReleaseEvents();
    void MoveHeldObject();
    // The point under the pointer on the plane at depth z (0: the room's plane; kCarryZ: where a carried
    // object is drawn under the finger).
    engine::Vector3 PointerPointAtZ(float z);
    engine::Routine LongTapRoutine();
    engine::Routine DoubleTapWindow();

    engine::Ref<engine::Camera> mainCamera_;
    engine::Vector3 carryToPlane_;  // from the carried object to the room-plane point under the finger
    engine::Ref<Drag> drag_;
    engine::Ref<InteractiveObject> heldObject_;
    bool preventLongTapEvent_ = false;
};

}  // namespace nookery
