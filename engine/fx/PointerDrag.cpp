/*
 * Drags one body at a time: Update samples the pointer and sets target_, and FixedUpdate turns the
 * distance to it into a velocity, so the physics step does the moving. Release ends the hold and
 * hands over the throw velocity. If the held body is destroyed, held_ reads null and the drag ends
 * without onRelease.
 */
#include "engine/fx/PointerDrag.h"

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace engine {

ENGINE_REGISTER(PointerDrag)

namespace {
constexpr double kThrowWindow = 0.1;  // seconds of pointer movement that make the throw
}

bool PointerDrag::PointerWorld(Vector2& out) const {
    Camera* cam = Camera::main();
    if (!cam) {
        Log::Once(LogLevel::Warning, "PointerDrag:camera",
                  "PointerDrag on \"" + gameObject()->name + "\": no main camera, nothing can be picked up");
        return false;
    }
    Vector2 s = Input::mousePosition();
    // The third value is the depth from the camera: with the camera at z -10 and planeZ 0 it is
    // 10.
    Vector3 w = cam->ScreenToWorldPoint({s.x, s.y, planeZ - cam->transform()->position().z});
    out = {w.x, w.y};
    return true;
}

void PointerDrag::Update() {
    if (Input::GetMouseButtonDown(0) && !held_) TryPickUp();
    if (!held_) {
        history_.clear();
        return;
    }
    Vector2 p;
    if (!PointerWorld(p)) return;
    Remember(p);
    // The second test catches a release whose frame returned early above for want of a camera.
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))
        Release(true);
    else
        target_ = p + offset_;
}

void PointerDrag::FixedUpdate() {
    Rigidbody* rb = held_.get();
    if (!rb) return;
    if (!rb->isActiveAndEnabled() || rb->bodyType() != RigidbodyType::Dynamic) {
        Release(false);
        return;
    }
    Vector3 pos = rb->transform()->position();
    Vector2 gap = target_ - Vector2{pos.x, pos.y};
    // At followRate 15 a gap of 1 gives 15 units a second; a gap of 2 would give 30 and is cut to
    // a maxSpeed of 25.
    rb->SetVelocity(Vector2::ClampMagnitude(gap * followRate, maxSpeed));
    rb->SetAngularVelocity(rb->angularVelocity() * 0.8f);
}

void PointerDrag::OnDisable() {
    if (held_) Release(false);
}

// Takes the first hit that qualifies. The target starts at the body's own position, so it does not
// jump to the pointer.
void PointerDrag::TryPickUp() {
    Vector2 p;
    if (!PointerWorld(p)) return;
    for (Collider* c : Physics::OverlapPointAll(p, layerMask)) {
        if (c->isTrigger()) continue;
        Rigidbody* rb = c->attachedRigidbody();
        if (!rb || rb->bodyType() != RigidbodyType::Dynamic) continue;
        Vector3 pos = rb->transform()->position();
        held_ = rb;
        offset_ = Vector2{pos.x, pos.y} - p;
        target_ = {pos.x, pos.y};
        history_.clear();
        Remember(p);
        rb->WakeUp();
        onPickUp.Invoke(rb);
        return;
    }
}

// With samples at 0, 0.04, 0.09 and 0.15 s, the one at 0 is dropped and 0.04 becomes the start. A
// pointer held still keeps adding samples, so its throw fades to zero.
void PointerDrag::Remember(Vector2 point) {
    double now = Time::unscaledTime();
    history_.push_back({now, point});
    // Keep the window, and one sample older than it to measure from.
    while (history_.size() > 2 && now - history_[1].time >= kThrowWindow) history_.pop_front();
}

Vector2 PointerDrag::PointerVelocity() const {
    if (history_.size() < 2) return {};
    const Sample& a = history_.front();
    const Sample& b = history_.back();
    double dt = b.time - a.time;
    // A press and release within one frame share a timestamp; this avoids dividing by zero and
    // gives no throw.
    if (dt <= 1e-4) return {};
    return (b.point - a.point) / static_cast<float>(dt);
}

// The velocity is taken before the history is cleared, and held_ is emptied before onRelease, so
// listeners find nothing held.
void PointerDrag::Release(bool fling) {
    Rigidbody* rb = held_.get();
    held_ = nullptr;
    Vector2 v = fling ? Vector2::ClampMagnitude(PointerVelocity(), maxThrowSpeed) : Vector2{};
    history_.clear();
    if (!rb) return;
    if (rb->isActiveAndEnabled()) {
        rb->SetVelocity(v);
        rb->WakeUp();
    }
    onRelease.Invoke(rb, v);
}

}  // namespace engine
