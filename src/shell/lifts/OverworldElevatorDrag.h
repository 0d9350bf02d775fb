#pragma once
// A lift car the finger drags up and down between two limits (its collider's half height inside them).
//   { "type": "OverworldElevatorDrag", "lowestElevatorPoint": -4.2, "highestElevatorPoint": 3.6,
//     "ElevatorCollider": "#12/BoxCollider" }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace nookery {

class OverworldElevatorDrag : public engine::Behaviour {
    ENGINE_OBJECT(OverworldElevatorDrag, engine::Behaviour)
public:
    float lowestElevatorPoint = 0;
    float highestElevatorPoint = 0;
    engine::Ref<engine::Collider> ElevatorCollider;
    float lineWidth = 0.1f;  // only the editor draws the limits
    template <class V>
    void Fields(V& v) {
        v("lowestElevatorPoint", lowestElevatorPoint);
        v("highestElevatorPoint", highestElevatorPoint);
        v("ElevatorCollider", ElevatorCollider);
        v("lineWidth", lineWidth);
    }

    float lastFrameY = 0;
    engine::Ref<engine::Camera> mainCamera;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    // The same steps with an explicit pointer (screen pixels), for a touch that arrives another way.
    void PressAt(engine::Vector2 screen);
    void DragTo(engine::Vector2 screen);

private:
    float PointerWorldY(engine::Vector2 screen) const;
};

}  // namespace nookery
