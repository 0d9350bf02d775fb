/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying it removes it.
 * Setters store a value and mark the shape dirty while registered. Queries on a registered
 * collider let the world sync first, because the body, fixtures and depth cache they read are
 * filled in there.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Collider)

Collider::~Collider() {
    // TryGet rather than Get, so teardown copes with a physics world that no longer exists.
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->Remove(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->Remove(this);
}

void Collider::ShapeChanged() {
    // Reset even when unregistered, so a bad new shape is logged once more.
    shapeReported_ = false;
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->MarkShapeDirty(this);
}

void Collider::ReportShapeProblem(const std::string& what) const {
    if (shapeReported_) return;
    shapeReported_ = true;
    std::string where = gameObject() ? gameObject()->transform()->HierarchyPath() : name;
    Log::Error(TypeName() + " on \"" + where + "\": " + what);
}

void Collider::SetOffset(Vector2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Log::Error(TypeName() + " on \"" + gameObject()->name + "\": offset must be finite numbers; it stays");
        return;
    }
    offset_ = offset;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetDepth(float depth) {
    // Zero, negative and infinite depths pass: depthRange treats them as spanning all depths.
    if (std::isnan(depth)) return;
    depth_ = depth;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    if (material == material_) return;
    material_ = material;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!registered_) return nullptr;
    // Sync must come before body_ is read, or a pending change could leave the old body here.
    PhysicsWorld::Get().Sync();
    return body_ ? body_->rigidbody : nullptr;
}

DepthRange Collider::depthRange() const {
    if (registered_) {
        PhysicsWorld::Get().Sync();
        return depthCache_;
    }
    const Matrix4x4& m = transform()->localToWorldMatrix();
    if (!(depth_ > 0) || !std::isfinite(depth_)) return DepthRange{};
    // The length of the matrix's third column is the world z scale. Depth 1, scale 2 and z -10
    // give the range -11 to -9.
    float sz = std::sqrt(m(0, 2) * m(0, 2) + m(1, 2) * m(1, 2) + m(2, 2) * m(2, 2));
    return {m(2, 3) - 0.5f * depth_ * sz, m(2, 3) + 0.5f * depth_ * sz};
}

Bounds Collider::bounds() const {
    if (!registered_) return Bounds{};
    return PhysicsWorld::Get().BoundsOf(const_cast<Collider*>(this));
}

bool Collider::OverlapPoint(Vector2 point) const {
    if (!registered_) return false;
    PhysicsWorld::Get().Sync();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
    return false;
}

}  // namespace engine
