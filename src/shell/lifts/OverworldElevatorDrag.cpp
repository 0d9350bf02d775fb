/*
 * Moves the car by the change in the pointer's world height: PressAt stores the height, and DragTo
 * adds the difference since the last call and stores the new one, so a press has to come first.
 */
#include "src/shell/lifts/OverworldElevatorDrag.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(OverworldElevatorDrag)

void OverworldElevatorDrag::Start() { mainCamera = engine::Camera::main(); }

float OverworldElevatorDrag::PointerWorldY(engine::Vector2 screen) const {
    engine::Camera* cam = mainCamera ? mainCamera.get() : engine::Camera::main();
    if (!cam) return transform()->position().y;
    // The pointer is projected at the car's own distance from the camera, so a finger movement
    // gives the same movement on the car's plane.
    float depth = transform()->position().z - cam->transform()->position().z;
    return cam->ScreenToWorldPoint({screen.x, screen.y, depth}).y;
}

void OverworldElevatorDrag::OnMouseDown() { PressAt(engine::Input::mousePosition()); }
void OverworldElevatorDrag::OnMouseDrag() { DragTo(engine::Input::mousePosition()); }

void OverworldElevatorDrag::PressAt(engine::Vector2 screen) { lastFrameY = PointerWorldY(screen); }

void OverworldElevatorDrag::DragTo(engine::Vector2 screen) {
    float pointerY = PointerWorldY(screen);
    float half = ElevatorCollider ? ElevatorCollider->bounds().extents.y : 0;
    float lo = lowestElevatorPoint + half;
    float hi = highestElevatorPoint - half;
    engine::Vector3 p = transform()->position();
    float y = p.y + (pointerY - lastFrameY);
    // With limits -4.2 and 3.6 and a half height of 0.5 the centre stays within -3.7 and 3.1. A
    // car taller than the range makes lo exceed hi, which std::clamp does not allow, so it stands
    // midway.
    y = lo <= hi ? std::clamp(y, lo, hi) : (lo + hi) / 2;
    transform()->SetPosition({p.x, y, p.z});
    lastFrameY = pointerY;
}

}  // namespace nookery
