/*
 * Forwards static calls to the one PhysicsWorld service; no state is kept here. The single forms
 * of the queries run the list form and take its front, so they cost the same and depend on the
 * order the world sorts into. Circle and box overlaps first reject unusable numbers, then build a
 * Box2D shape on the stack and pass it on with the layer mask and depth range.
 */
#include "engine/physics/Physics.h"

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsWorld& W() { return PhysicsWorld::Get(); }
DepthRange Range(float minDepth, float maxDepth) { return {minDepth, maxDepth}; }
Collider* First(const std::vector<Collider*>& v) { return v.empty() ? nullptr : v.front(); }
}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Vector2 Physics::gravity() { return W().gravity(); }
void Physics::SetGravity(Vector2 gravity) { W().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { W().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) { W().IgnoreLayerCollision(layer1, layer2, ignore); }
// The matrix stores which layers collide, hence the negation. A layer outside 0 to 31 counts as
// colliding, so this returns false for it.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !W().LayersCollide(layer1, layer2); }
int Physics::GetLayerCollisionMask(int layer) { return W().CollisionMask(layer); }

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    return W().Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(origin, direction, maxDistance, layerMask);
    // On a miss `hit` keeps whatever the caller had in it.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::Raycast2DAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                              float minDepth, float maxDepth) {
    // A non-null plane makes the world compare depth ranges instead of following the ray's z, so
    // the origin's z of 0 does not limit what is hit; it only shows up as the z of the hit points.
    DepthRange plane = Range(minDepth, maxDepth);
    return W().Raycast({origin.x, origin.y, 0}, {direction.x, direction.y, 0}, distance, layerMask, &plane);
}

bool Physics::Raycast2D(Vector2 origin, Vector2 direction, RaycastHit& hit, float distance, int layerMask,
                        float minDepth, float maxDepth) {
    auto hits = Raycast2DAll(origin, direction, distance, layerMask, minDepth, maxDepth);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapPointAll(Vector2 point, int layerMask, float minDepth, float maxDepth) {
    return W().OverlapPoint(point, layerMask, Range(minDepth, maxDepth));
}

Collider* Physics::OverlapPoint(Vector2 point, int layerMask, float minDepth, float maxDepth) {
    return First(OverlapPointAll(point, layerMask, minDepth, maxDepth));
}

std::vector<Collider*> Physics::OverlapCircleAll(Vector2 center, float radius, int layerMask, float minDepth,
                                                 float maxDepth) {
    // Written as !(radius >= 0) so that NaN is refused along with negative values.
    if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) return {};
    // A zero radius becomes a containment test, which edge colliders never pass because they have
    // no inside.
    if (radius == 0) return OverlapPointAll(center, layerMask, minDepth, maxDepth);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf(b2Vec2(center.x, center.y), b2Rot(0));
    return W().OverlapShape(circle, xf, layerMask, Range(minDepth, maxDepth));
}

Collider* Physics::OverlapCircle(Vector2 center, float radius, int layerMask, float minDepth, float maxDepth) {
    return First(OverlapCircleAll(center, radius, layerMask, minDepth, maxDepth));
}

std::vector<Collider*> Physics::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask, float minDepth,
                                              float maxDepth) {
    // Also catches NaN. Unlike a circle of radius 0, a box with a zero side finds nothing.
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
        !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(angle))
        return {};
    b2PolygonShape box;
    // SetAsBox takes half extents: a size of (2, 1) becomes 1 and 0.5.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    box.m_radius = 0;  // exactly the box, without Box2D's skin
    // The box is built around the origin, so this turns it about its own centre before placing it;
    // 90 degrees becomes about 1.571 radians.
    b2Transform xf(b2Vec2(center.x, center.y), b2Rot(angle * Mathf::Deg2Rad));
    return W().OverlapShape(box, xf, layerMask, Range(minDepth, maxDepth));
}

Collider* Physics::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask, float minDepth,
                              float maxDepth) {
    return First(OverlapBoxAll(center, size, angle, layerMask, minDepth, maxDepth));
}

void Physics::SyncTransforms() { W().Sync(); }
// The world ignores a step that is not positive and finite, and logs and skips one asked for from
// inside a physics callback.
void Physics::Simulate(float seconds) { W().Step(seconds); }

}  // namespace engine
