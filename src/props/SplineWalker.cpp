/*
 * Turns frame time into a progress value between 0 and 1 and places the object on the curve from
 * it. Update calls Walk, which checks the setup, advances progress and handles the path's ends by
 * mode, then has Place set position and facing.
 */
#include "src/props/SplineWalker.h"

#include <cmath>

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(SplineWalker)

void SplineWalker::Update() {
    if (isMoving) Walk(engine::Time::deltaTime());
}

bool SplineWalker::CanWalk() {
    const char* fault = nullptr;
    // The spline is tested before its points are read, and the negated duration test also rejects
    // NaN. Walk divides by duration only after this passes.
    if (!spline)
        fault = "spline is not set";
    else if (spline->points.size() < 4)
        fault = "the spline's points hold fewer than four points";
    else if (!holderTransform)
        fault = "holderTransform is not set";
    else if (!(duration > 0))
        fault = "duration is not above 0";
    if (!fault) return true;
    // One message per walker: a different fault found later is not logged.
    if (!warned_) engine::Log::Error(this, "{}; it stays still", fault);
    warned_ = true;
    return false;
}

void SplineWalker::StartTrip() {
    progress = 0;
    isMoving = true;
}

void SplineWalker::Walk(float deltaTime) {
    if (!isMoving || !CanWalk()) return;
    // With a duration of 6, a frame of 0.03 seconds adds 0.005.
    float step = deltaTime / duration;
    if (goingForward) {
        progress += step;
        if (progress > 1) {
            switch (mode) {
                case SplineWalkerMode::Once:
                    progress = 1;
                    isMoving = false;
                    break;
                case SplineWalkerMode::Loop:
                    // The overshoot is carried over, so 1.02 becomes 0.02 and the pace stays even.
                    progress -= 1;
                    break;
                case SplineWalkerMode::PingPong:
                    // The overshoot is reflected: 1.02 becomes 0.98 heading back, and at the start
                    // -0.02 becomes 0.02.
                    progress = 2 - progress;
                    goingForward = false;
                    break;
            }
        }
    } else {
        progress -= step;
        if (progress < 0) {
            progress = -progress;
            goingForward = true;
        }
    }
    // Also runs on the step that ends a Once trip, so the object lands exactly on the end point.
    Place();
}

void SplineWalker::Place() {
    engine::Vector3 at = spline->GetPoint(progress) + holderTransform->position();
    transform()->SetPosition(at);
    if (!lookForward) return;
    engine::Vector3 dir = spline->GetDirection(progress);
    if (is2D) {
        // A path heading straight up gives 90 degrees; an offset of -45 turns that into 45.
        float angle = std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg + rotationOffset;
        transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
    } else {
        transform()->LookAt(at + dir);
    }
}

}  // namespace nookery
