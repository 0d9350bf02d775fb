#pragma once
// Moves its object along a BezierSpline over `duration` seconds, the path drawn relative to
// `holderTransform` (so it scrolls with the room copy). A toy starts a trip with StartTrip (progress 0,
// isMoving true); a Once trip stops at the end and the object stays there. Without a path of four points
// or more, a holder or a positive duration it logs the field once and stays still.
//   { "type": "SplineWalker", "spline": "#40/BezierSpline", "holderTransform": 40, "duration": 6,
//     "mode": "Once", "isMoving": false, "lookForward": true, "is2D": true, "rotationOffset": -45 }
#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "src/props/BezierSpline.h"

namespace nookery {

enum class SplineWalkerMode { Once = 0, Loop = 1, PingPong = 2 };
ENGINE_ENUM(SplineWalkerMode, Once, Loop, PingPong)

class SplineWalker : public engine::Behaviour {
    ENGINE_OBJECT(SplineWalker, engine::Behaviour)
public:
    engine::Ref<BezierSpline> spline;
    float duration = 1.0f;
    bool lookForward = false;
    SplineWalkerMode mode = SplineWalkerMode::Once;
    float progress = 0.0f;
    bool goingForward = true;
    bool is2D = false;
    bool isMoving = true;
    engine::Ref<engine::Transform> holderTransform;
    float rotationOffset = 0.0f;  // degrees added to the 2D facing
    // Kept with the fields, so a room copy cloned mid-trip goes on where its original is.
    template <class V>
    void Fields(V& v) {
        v("spline", spline);
        v("duration", duration);
        v("lookForward", lookForward);
        v("mode", mode);
        v("progress", progress);
        v("goingForward", goingForward);
        v("is2D", is2D);
        v("isMoving", isMoving);
        v("holderTransform", holderTransform);
        v("rotationOffset", rotationOffset);
    }

    void Update() override;
    // One step of `deltaTime` seconds: progress, then the object's place and facing.
    void Walk(float deltaTime);
    // From the path's beginning, also during a trip.
    void StartTrip();
    // The path, holder and duration are usable; logs the first fault found, once.
    bool CanWalk();

private:
    void Place();
    bool warned_ = false;
};

}  // namespace nookery
