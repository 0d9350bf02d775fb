#pragma once
// The physics world of the running application, by static calls: gravity, the layer collision matrix,
// queries and manual stepping. One Box2D world serves the game's "2D" and "3D" physics: shapes are
// flat, and depth (z) only decides which colliders can meet (see Collider.h).
//
// Queries first bring the bodies up to date with any transform written since the last step, so a
// query right after a write sees the new place. Their results come in a fixed order:
//   rays            nearest first (distance along the ray), then nearer depth, then creation order;
//   overlaps        nearer depth first (smaller z: towards a camera looking along +z), then creation.
// Layer masks select by the collider's object layer (bit 1 << layer). Triggers are hit unless
// SetQueriesHitTriggers(false).
#include <limits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;       // where the ray meets the collider
    Vector3 normal;      // the surface's outward normal there; (0, 0, -+1) for a hit on a depth face
    float distance = 0;  // along the normalised direction

    Rigidbody* rigidbody() const;
    Transform* transform() const;    // the collider's object's transform
    GameObject* gameObject() const;  // the collider's own object
};

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);  // default (0, -9.81)
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The layer collision matrix: starts from Project.json's "ignoredCollisions" (pairs of layer
    // names); changes take effect in the next step. Applies to contacts and trigger overlaps, not to
    // queries (they take layer masks).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that `layer` collides with, as a mask.
    static int GetLayerCollisionMask(int layer);

    // Ray through space: from `origin` along `direction` (need not be normalised) up to `maxDistance`.
    // A collider is hit where the ray passes through its shape inside its depth range, so a ray from a
    // camera through a screen point hits colliders by depth, nearest first. A ray with no z component
    // is a ray in the plane z = origin.z.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    // Ray in the x-y plane, hitting colliders whose depth range meets [minDepth, maxDepth] (all by
    // default, the "2D" way).
    static std::vector<RaycastHit> Raycast2DAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                                                float maxDepth = Infinity);
    static bool Raycast2D(Vector2 origin, Vector2 direction, RaycastHit& hit, float distance = Infinity,
                          int layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                          float maxDepth = Infinity);

    // Colliders whose shape contains the point / meets the circle / meets the box (rotated by
    // `angle` degrees), with a depth range meeting [minDepth, maxDepth]. The single forms return the
    // first of the list, or null.
    static std::vector<Collider*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers,
                                                  float minDepth = -Infinity, float maxDepth = Infinity);
    static Collider* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                                  float maxDepth = Infinity);
    static std::vector<Collider*> OverlapCircleAll(Vector2 center, float radius, int layerMask = DefaultRaycastLayers,
                                                   float minDepth = -Infinity, float maxDepth = Infinity);
    static Collider* OverlapCircle(Vector2 center, float radius, int layerMask = DefaultRaycastLayers,
                                   float minDepth = -Infinity, float maxDepth = Infinity);
    static std::vector<Collider*> OverlapBoxAll(Vector2 center, Vector2 size, float angle = 0,
                                                int layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                                                float maxDepth = Infinity);
    static Collider* OverlapBox(Vector2 center, Vector2 size, float angle = 0, int layerMask = DefaultRaycastLayers,
                                float minDepth = -Infinity, float maxDepth = Infinity);

    // Moves bodies to where their transforms were put (queries and steps do it themselves).
    static void SyncTransforms();
    // One simulation step of `seconds`, with its trigger and collision callbacks, as the fixed step
    // runs it (for tools and benchmarks; the application steps on its own).
    static void Simulate(float seconds);
};

}  // namespace engine
