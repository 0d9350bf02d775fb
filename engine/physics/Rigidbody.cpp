/*
 * Keeps a body's settings and passes changes on to its Box2D body while the physics world
 * simulates it. record_ marks that state: when it is set, setters store the value and then push it
 * to the world or the body, and velocity reads come from Box2D; when it is null, the stored fields
 * alone are changed and read. Enabling adds the body to the world, disabling or destroying it
 * removes it. Forces, torques and explosions first fetch the body through SyncedBody and act on
 * dynamic bodies only.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Rigidbody)

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
}  // namespace

// A body destroyed while it still has a record is removed here, so that the world does not go on
// using a dead object. TryGet may give null, and then there is nothing to remove it from.
Rigidbody::~Rigidbody() {
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->Remove(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->Remove(this);
}

void Rigidbody::SetBodyType(RigidbodyType type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    // Motion stored from the dynamic phase is cleared before ApplySettings runs, so a velocity
    // meant for a kinematic body has to be set after the switch.
    if (type != RigidbodyType::Dynamic) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    if (record_) PhysicsWorld::Get().ApplySettings(this);
}

// False gives Dynamic even when the body was Static; the former type is not restored.
void Rigidbody::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType::Kinematic : RigidbodyType::Dynamic);
}

void Rigidbody::SetMass(float mass) {
    // The negated test also refuses NaN, which fails every comparison; isfinite then refuses
    // infinity.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("Rigidbody on \"" + gameObject()->name + "\": mass must be positive, not " + std::to_string(mass));
        return;
    }
    mass_ = mass;
    if (record_) PhysicsWorld::Get().ApplySettings(this);
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag)) return;
    drag_ = drag;
    if (record_) PhysicsWorld::Get().ApplySettings(this);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag)) return;
    angularDrag_ = drag;
    if (record_) PhysicsWorld::Get().ApplySettings(this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (record_) PhysicsWorld::Get().ApplySettings(this);
}

void Rigidbody::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (record_) PhysicsWorld::Get().ApplySettings(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (record_) PhysicsWorld::Get().ApplySettings(this);
}

Vector2 Rigidbody::velocity() const {
    if (!record_) return velocity_;
    // Contacts, gravity and forces change the speed inside Box2D, so a simulated body is asked
    // directly.
    b2Vec2 v = record_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody::SetVelocity(Vector2 v) {
    if (!Finite(v)) {
        Log::Error("Rigidbody on \"" + gameObject()->name + "\": velocity must be finite numbers; it stays");
        return;
    }
    velocity_ = v;
    if (record_) record_->body->SetLinearVelocity(B2(v));
}

float Rigidbody::angularVelocity() const {
    return record_ ? record_->body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    // Box2D turns in radians per second: 180 degrees goes in as about 3.14, and the getter
    // converts back.
    if (record_) record_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody::ApplyForceVector(Vector2 force, const Vector2* point, ForceMode mode) {
    if (!Finite(force) || (point && !Finite(*point))) {
        Log::Error("Rigidbody on \"" + gameObject()->name + "\": a force that is not a number is ignored");
        return;
    }
    b2Body* b = PhysicsWorld::Get().SyncedBody(this);
    if (!b || b->GetType() != b2_dynamicBody) return;
    b2Vec2 f = B2(force);
    // Box2D divides by the mass, so multiplying first cancels it. With mass 2, a VelocityChange of
    // (3, 0) becomes an impulse of (6, 0) and adds exactly 3 to the speed.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= b->GetMass();
    bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // A push off the centre of mass also turns the body. The last argument wakes a sleeping body,
    // which would otherwise ignore the push.
    if (point) {
        if (impulse)
            b->ApplyLinearImpulse(f, B2(*point), true);
        else
            b->ApplyForce(f, B2(*point), true);
    } else {
        if (impulse)
            b->ApplyLinearImpulseToCenter(f, true);
        else
            b->ApplyForceToCenter(f, true);
    }
}

void Rigidbody::AddForce(Vector2 force, ForceMode mode) { ApplyForceVector(force, nullptr, mode); }

void Rigidbody::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode mode) {
    ApplyForceVector(force, &worldPoint, mode);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    if (!std::isfinite(torque)) return;
    b2Body* b = PhysicsWorld::Get().SyncedBody(this);
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Degrees throughout, like angularVelocity.
    float t = torque * Mathf::Deg2Rad;
    // GetInertia is measured about the body's origin, but Box2D turns a body about its centre of
    // mass, so the offset's share is taken off. With inertia 5, mass 2 and a centre 1 away from
    // the origin, 5 - 2 * 1 leaves 3.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) t *= b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
        b->ApplyAngularImpulse(t, true);
    else
        b->ApplyTorque(t, true);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) return;
    b2Body* b = PhysicsWorld::Get().SyncedBody(this);
    if (!b || b->GetType() != b2_dynamicBody) return;
    b2Vec2 c = b->GetWorldCenter();
    Vector2 center{c.x, c.y};
    float distance = Vector2::Distance(center, {position.x, position.y});
    if (radius > 0 && distance > radius) return;
    // With force 10, radius 4 and distance 1 the strength is 10 * (1 - 0.25) = 7.5. The distance
    // is taken from the unmoved position; upwardsModifier affects the direction alone.
    float strength = radius > 0 ? force * (1.0f - distance / radius) : force;
    Vector2 from{position.x, position.y - upwardsModifier};
    Vector2 dir = center - from;
    // A body right on the centre has no direction to be pushed in and normalizing would divide by
    // about zero, so it goes up.
    dir = dir.sqrMagnitude() > 1e-12f ? dir.normalized() : Vector2::up();
    ApplyForceVector(dir * strength, nullptr, mode);
}

bool Rigidbody::IsSleeping() const { return record_ && !record_->body->IsAwake(); }

void Rigidbody::Sleep() {
    // Box2D also clears the velocity and pending forces when a body is put to sleep.
    if (record_) record_->body->SetAwake(false);
}

void Rigidbody::WakeUp() {
    if (record_ && record_->body->GetType() != b2_staticBody) record_->body->SetAwake(true);
}

Vector2 Rigidbody::worldCenterOfMass() const {
    b2Body* b = record_ ? PhysicsWorld::Get().SyncedBody(const_cast<Rigidbody*>(this)) : nullptr;
    if (!b) return transform()->position();
    b2Vec2 c = b->GetWorldCenter();
    return {c.x, c.y};
}

}  // namespace engine
