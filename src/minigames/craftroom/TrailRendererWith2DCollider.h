#pragma once
// The stroke pen: the object follows the finger and lays a ribbon mesh behind it (its own object "Trail",
// left behind when the pen goes) with a 2D collider of the same shape. Each vertex pair lives `lifeTime`
// seconds and thins from `widthStart` to `widthEnd` after `changeTime`; drawings give it a life far longer
// than any stroke so the ribbon stays. The collider is kept in runs of segments on child objects of the
// ribbon, so a long stroke that grows rebuilds only its newest run.
//   { "type": "TrailRendererWith2DCollider", "trailMaterial": "Materials/Drawing/Red", "lifeTime": 100000,
//     "widthStart": 0.3, "widthEnd": 0.3, "vertexDistanceMin": 0.05 }
#include <deque>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
class MeshFilter;
class RibbonCollider;
}  // namespace engine

namespace nookery {

class TrailRendererWith2DCollider : public engine::Behaviour {
    ENGINE_OBJECT(TrailRendererWith2DCollider, engine::Behaviour)
public:
    struct Vertex {
        engine::Vector3 centerPosition;
        engine::Vector3 derivedDirection;  // unit, from the centre towards the vertex
        float creationTime = 0;
        engine::Vector3 Position;
        float TimeAlive() const;
        void AdjustWidth(float width) { Position = centerPosition + derivedDirection * width; }
    };

    engine::Ref<engine::Material> trailMaterial;
    float lifeTime = 1;
    float changeTime = 0.5f;
    float widthStart = 1;
    float widthEnd = 1;
    float vertexDistanceMin = 0.1f;
    engine::Vector3 renderDirection{0, 0, -1};
    bool colliderIsTrigger = true;
    bool colliderEnabled = true;
    bool pausing = false;
    template <class V>
    void Fields(V& v) {
        v("trailMaterial", trailMaterial);
        v("lifeTime", lifeTime);
        v("changeTime", changeTime);
        v("widthStart", widthStart);
        v("widthEnd", widthEnd);
        v("vertexDistanceMin", vertexDistanceMin);
        v("renderDirection", renderDirection);
        v("colliderIsTrigger", colliderIsTrigger);
        v("colliderEnabled", colliderEnabled);
        v("pausing", pausing);
    }

    // Run-time state: the ribbon and its parts, newest first.
    engine::Ref<engine::GameObject> trail;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::MeshFilter> mesh;
    engine::Ref<engine::RibbonCollider> collider;  // the newest run of the ribbon's collider
    static constexpr size_t kSegmentsPerCollider = 32;
    std::deque<engine::Vector3> centerPositions;
    std::deque<Vertex> leftVertices;
    std::deque<Vertex> rightVertices;

    void ChangeTrailMaterial(engine::Material* material);
    void ChangeColliderEnabled(bool enabled);
    // Destroys every child object of the pen (its particles).
    void StopDrawingParticles();

    // The ribbon starts where the pen is now (a pen placed after it was made).
    void BeginAtPen();
    // One frame's work, also run by Update: vertices added and aged out, widths, mesh and collider.
    void UpdateTrail();

protected:
    void Awake() override;
    void Update() override;

private:
    bool AddVertices();
    bool RemoveVertices();
    void UpdateWidths();
    void RebuildMesh();
    engine::RibbonCollider* AddColliderPiece();
    void UpdateColliders(const std::vector<engine::Vector3>& vertices);

    std::vector<engine::Ref<engine::RibbonCollider>> colliderPieces_;  // oldest run first
};

}  // namespace nookery
