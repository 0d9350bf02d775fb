#pragma once
// A simulated body: the object's colliders (and those of its children without a body of their own) move
// with it, and after each fixed step the body's place is written back to the transform. Writing the
// transform moves the body at once. Dynamic bodies fall and collide; kinematic ones move only by their
// velocity or by transform writes and push dynamic ones; static ones never move by themselves.
//
// Units: metres (world units), seconds, degrees; angular velocity in degrees per second, positive
// counter-clockwise. Forces are applied in the next fixed step.
#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace engine {

struct PhysicsBodyRecord;

enum class RigidbodyType { Dynamic, Kinematic, Static };
ENGINE_ENUM(RigidbodyType, Dynamic, Kinematic, Static)

enum class ForceMode {
    Force,           // mass * distance / time^2, over one step
    Impulse,         // mass * distance / time, at once
    Acceleration,    // distance / time^2, whatever the mass, over one step
    VelocityChange,  // distance / time, whatever the mass, at once
};
ENGINE_ENUM(ForceMode, Force, Impulse, Acceleration, VelocityChange)

// Flags; the combinations have names too, so scene files can write any of them.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezePositionXAndRotation = 5,
    FreezePositionYAndRotation = 6,
    FreezeAll = 7,
};
ENGINE_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePosition, FreezeRotation,
            FreezePositionXAndRotation, FreezePositionYAndRotation, FreezeAll)
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Behaviour {
    ENGINE_OBJECT(Rigidbody, Behaviour)
public:
    template <class V>
    void Fields(V& v) {
        v("bodyType", bodyType_);
        v("mass", mass_);
        v("drag", drag_);
        v("angularDrag", angularDrag_);
        v("useGravity", useGravity_);
        v("gravityScale", gravityScale_);
        v("constraints", constraints_);
    }
    ~Rigidbody() override;

    RigidbodyType bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType type);
    bool isKinematic() const { return bodyType_ == RigidbodyType::Kinematic; }
    // Kinematic, or back to dynamic.
    void SetIsKinematic(bool kinematic);

    float mass() const { return mass_; }
    void SetMass(float mass);  // > 0
    float drag() const { return drag_; }
    void SetDrag(float drag);  // >= 0; slows the velocity
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`: full strength at the centre, fading linearly to nothing at `radius`
    // (radius 0: full strength at any distance). `upwardsModifier` moves the centre that far down, so
    // the push also lifts. Applied at the body's centre of mass.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    // The centre of mass in world units (the object's position when it is not simulated).
    Vector2 worldCenterOfMass() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyForceVector(Vector2 force, const Vector2* point, ForceMode mode);
    RigidbodyType bodyType_ = RigidbodyType::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    float gravityScale_ = 1.0f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector2 velocity_;        // kept while the body is not simulated
    float angularVelocity_ = 0;

    PhysicsBodyRecord* record_ = nullptr;
};

}  // namespace engine
