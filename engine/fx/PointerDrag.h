#pragma once
// Lets the pointer pick up and fling dynamic bodies. A press over a dynamic body's solid collider takes hold
// of it; while the pointer is held the body is pulled after it (each fixed step its velocity closes the gap
// to the pointer, keeping the offset at which it was taken, in 1/followRate seconds and at most maxSpeed, so
// walls and other bodies still stop it); on release it flies on with the pointer's velocity over the last
// 0.1 s (at most maxThrowSpeed). One component serves a scene (on the camera or any object); the pointer's
// world point is taken through Camera::main() on the plane z = planeZ. Only bodies on layers in layerMask
// are taken.
//
// (An interaction component of the physics; it lives here because it needs the camera and the input, which
// the physics module does not build on.)
#include <deque>

#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/physics/Physics.h"

namespace engine {

class Rigidbody;

class PointerDrag : public Behaviour {
    ENGINE_OBJECT(PointerDrag, Behaviour)
public:
    int layerMask = Physics::DefaultRaycastLayers;
    float followRate = 15;     // 1 / seconds
    float maxSpeed = 25;       // units a second while held
    float maxThrowSpeed = 20;  // units a second when let go
    float planeZ = 0;
    template <class V>
    void Fields(V& v) {
        v("layerMask", layerMask);
        v("followRate", followRate);
        v("maxSpeed", maxSpeed);
        v("maxThrowSpeed", maxThrowSpeed);
        v("planeZ", planeZ);
    }

    Rigidbody* held() const { return held_.get(); }
    Event<Rigidbody*> onPickUp;
    Event<Rigidbody*, Vector2> onRelease;  // the body and the velocity it was given

    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    bool PointerWorld(Vector2& out) const;
    void TryPickUp();
    void Release(bool fling);
    void Remember(Vector2 point);
    Vector2 PointerVelocity() const;

    Ref<Rigidbody> held_;
    Vector2 offset_;  // body position minus the pointer's point, when taken
    Vector2 target_;
    struct Sample {
        double time;
        Vector2 point;
    };
    std::deque<Sample> history_;
};

}  // namespace engine
