#pragma once
// Scrolls the active room sideways when a finger drags across it, and lets it glide on after the finger
// lifts (at most maxVelocity units a frame, slowing to a stop within SmoothTime seconds). It has no
// update of its own: the touch dispatcher on the same object calls UpdateDrag late in every frame while
// scrolling is not locked. Glides started by code move the room to show an object or by a distance.
//   { "type": "Drag", "SmoothTime": 0.6, "minDragThreshold": 1, "maxDragThreshold": 5 }
#include "engine/reflect/FieldRange.h"
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace nookery {

class Room;

class Drag : public engine::Behaviour {
    ENGINE_OBJECT(Drag, engine::Behaviour)
public:
    float minDragThreshold = 1.0f;  // a drag step moves the room only when the target is this far or more
    float maxDragThreshold = 5.0f;  // ... and no farther than this
    float maxVelocity = 2.5f;       // clamp of the glide's x speed, units per frame
    float minVelocity = -2.5f;
    float SmoothTime = 0.5f;  // duration of a glide
    template <class V>
    void Fields(V& v) {
        v("minDragThreshold", minDragThreshold, engine::FieldRange::Between(0, 100));
        v("maxDragThreshold", maxDragThreshold, engine::FieldRange::Between(0, 100));
        v("maxVelocity", maxVelocity, engine::FieldRange::Between(0, 100));
        v("minVelocity", minVelocity, engine::FieldRange::Between(-100, 0));
        v("SmoothTime", SmoothTime, engine::FieldRange::Seconds(10));
    }

    // Run-time state.
    engine::Vector3 screenPoint;  // the room in screen space at the press; its depth serves the gesture
    engine::Vector3 offset;       // room position minus the pointer's world point at the press
    engine::Vector3 curScreenPoint;
    engine::Vector3 curPosition;  // the drag target of the latest step
    engine::Vector3 velocity;     // the room's movement per frame for the glide
    bool underInertia = false;
    float time = 0;  // seconds since the glide began
    engine::Ref<engine::Camera> mainCamera;

    void Start() override;
    // One frame of dragging and gliding.
    void UpdateDrag();
    // Glides the room so that the object stands at the camera's x plus xOffset.
    void MoveScreenToObject(engine::GameObject* positionObject, float time, float xOffset);
    engine::Routine MoveScreenToObjectRoutine(engine::Ref<engine::GameObject> positionObject, float time,
                                              float xOffset);
    // Tweens the room by `nextPosition` over `time`.
    void IncrementMouseDrag(engine::Vector3 nextPosition, float time);
    // Pulls the room back inside the decorating area while the decorating mode is open.
    void KeepScreenWithinEditModeBounds();

private:
    Room* ActiveRoom() const;
    engine::Camera* Cam();
    void Press(Room* room);
    void DragStep(Room* room);
    static bool InEditMode();
};

}  // namespace nookery
