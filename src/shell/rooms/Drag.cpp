/*
 * Turns the pointer's state into sideways movement of the active room, one UpdateDrag call a
 * frame. A press records where the room was grabbed, drag steps move it and leave a velocity, and
 * the release lets that velocity run out as a glide. Movements are reported to the room through
 * OnMoveRoom, so that its strip of copies can grow. In edit mode a step is first pulled back
 * inside the allowed area.
 */
#include "src/shell/rooms/Drag.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "src/core/PlayMode.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/rooms/RoomPoolable.h"

namespace nookery {
ENGINE_REGISTER(Drag)

using engine::Input;
using engine::Vector3;

void Drag::Start() { mainCamera = engine::Camera::main(); }

engine::Camera* Drag::Cam() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    return mainCamera.get();
}

Room* Drag::ActiveRoom() const { return RoomManager::Available() ? RoomManager::Instance()->ActiveRoom() : nullptr; }

bool Drag::InEditMode() { return PlayMode::InEditMode(); }

void Drag::UpdateDrag() {
    Room* room = ActiveRoom();
    if (!room || !Cam()) return;
    if (Input::GetMouseButtonDown(0)) {
        Press(room);
    } else if (Input::GetMouseButton(0)) {
        DragStep(room);
    } else if (Input::GetMouseButtonUp(0)) {
        // The glide starts in this same frame, with the velocity the last drag step left.
        underInertia = true;
        time = 0;
    }
    if (underInertia && time <= SmoothTime) {
        velocity.y = 0;
        velocity.z = 0;
        velocity.x = std::clamp(velocity.x, minVelocity, maxVelocity);
        room->transform()->SetPosition(room->transform()->position() + velocity);
        if (InEditMode()) KeepScreenWithinEditModeBounds();
        // The first frame has time 0 and keeps the full velocity; at 0.3 s of a 0.6 s glide the
        // velocity is halved. The factor is applied to the already reduced velocity, so the
        // slowing builds up.
        float slow = SmoothTime > 0 ? std::clamp(time / SmoothTime, 0.0f, 1.0f) : 1.0f;
        velocity = velocity * (1.0f - slow);
        time += engine::Time::smoothDeltaTime();
        room->OnMoveRoom();
    } else {
        underInertia = false;
        time = 0;
    }
}

void Drag::Press(Room* room) {
    engine::Camera* cam = Cam();
    Vector3 roomPos = room->transform()->position();
    screenPoint = cam->WorldToScreenPoint(roomPos);
    engine::Vector2 m = Input::mousePosition();
    // Keeping the grab offset stops the room from jumping its origin to the finger on the first
    // drag step.
    offset = roomPos - cam->ScreenToWorldPoint({m.x, m.y, screenPoint.z});
    time = SmoothTime;
    underInertia = false;
    velocity = Vector3{};
}

void Drag::DragStep(Room* room) {
    engine::Camera* cam = Cam();
    Vector3 previous = curPosition;
    engine::Vector2 m = Input::mousePosition();
    curScreenPoint = {m.x, m.y, screenPoint.z};
    Vector3 roomPos = room->transform()->position();
    Vector3 target = cam->ScreenToWorldPoint(curScreenPoint) + offset;
    target.y = roomPos.y;
    target.z = roomPos.z;
    curPosition = target;
    float distance = Vector3::Distance(roomPos, target);
    // Distance is measured from the room, not from the last target, so small movements add up:
    // with a minimum of 1, targets 0.4 and 0.8 away leave the room still and 1.2 moves it. A step
    // outside the range, such as a resting finger, clears the velocity, so lifting then starts no
    // glide.
    if (distance >= minDragThreshold && distance <= maxDragThreshold) {
        velocity = target - previous;
        room->transform()->SetPosition(target);
        if (InEditMode()) KeepScreenWithinEditModeBounds();
        room->OnMoveRoom();
    } else {
        velocity = Vector3{};
    }
}

void Drag::KeepScreenWithinEditModeBounds() {
    RoomManager* rm = RoomManager::IfAvailable();
    Room* room = rm ? rm->ActiveRoom() : nullptr;
    engine::Camera* cam = Cam();
    if (!room || !cam) return;
    RoomIndex middle = rm->GetRoomInstanceClosestToMiddleOfScreen();
    MetagameArea* area = middle.instance ? middle.instance->metagameArea.get() : nullptr;
    if (!area) return;
    float a = cam->WorldToViewportPoint({area->GetLeftMostAllowedScreenPosition(), 0.5f, 0.5f}).x;
    float b = cam->WorldToViewportPoint({area->GetRightMostAllowedScreenPosition(), 0.5f, 0.5f}).x;
    Vector3 v = cam->WorldToViewportPoint(room->transform()->position());
    float x;
    // The edges are in viewport units, where the screen spans 0 to 1. An area narrower than the
    // screen is centred. Otherwise a gap is closed: a = 0.1 moves the room left by 0.1, b = 0.9
    // moves it right by 0.1.
    if (b - a < 1)
        x = v.x - ((a + b) * 0.5f - 0.5f);
    else if (a > 0)
        x = v.x - a;
    else if (b < 1)
        x = v.x - (b - 1);
    else
        return;
    room->transform()->SetPosition(cam->ViewportToWorldPoint({x, v.y, v.z}));
    // Uses up the glide time, so a glide that meets the edge ends there.
    time += SmoothTime;
}

void Drag::MoveScreenToObject(engine::GameObject* positionObject, float moveTime, float xOffset) {
    StartRoutine(MoveScreenToObjectRoutine(positionObject, moveTime, xOffset));
}

engine::Routine Drag::MoveScreenToObjectRoutine(engine::Ref<engine::GameObject> positionObject, float moveTime,
                                                float xOffset) {
    Room* room = ActiveRoom();
    engine::Camera* cam = Cam();
    if (!room || !cam || !positionObject) co_return;
    Vector3 roomPos = room->transform()->position();
    // With the camera at 0, the object at 7, the room at 2 and xOffset 1, endX is -4: the room
    // moves by -6 and brings the object to 1.
    float endX = xOffset + roomPos.x + (cam->transform()->position().x - positionObject->transform()->position().x);
    co_await room->MoveRoomToPositionOverTime({endX, roomPos.y, roomPos.z}, moveTime);
}

void Drag::IncrementMouseDrag(Vector3 nextPosition, float moveTime) {
    Room* room = ActiveRoom();
    if (!room) return;
    engine::Tween::Move(room->transform(), room->transform()->position() + nextPosition, moveTime);
    room->OnMoveRoom();
}

}  // namespace nookery
