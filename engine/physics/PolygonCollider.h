#pragma once
// One or more outlines (`paths`), each a simple polygon, convex or concave; long or concave outlines
// are split into convex pieces. With no paths of its own the collider takes the physics shape of the
// sprite its object shows, through the shape source the render module installs
// (SetDefaultShapeSource); without either it has no shape and says so once in the log.
#include "engine/reflect/FieldRange.h"
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider : public Collider {
    ENGINE_OBJECT(PolygonCollider, Collider)
public:
    template <class V>
    void Fields(V& v) {
        v("paths", paths_, FieldRange::Coordinate());
    }

    const std::vector<std::vector<Vector2>>& paths() const { return paths_; }
    void SetPaths(std::vector<std::vector<Vector2>> paths);
    void SetPath(std::vector<Vector2> points) { SetPaths({std::move(points)}); }
    // Re-reads the default shape (after the object's sprite changed).
    void RefreshDefaultShape() { ShapeChanged(); }

    // Outlines for an object without paths of its own: the render module answers with the physics
    // shape of the object's sprite (in the object's local units); false when it has none.
    using ShapeSource = std::function<bool(const GameObject& object, std::vector<std::vector<Vector2>>& outlines)>;
    static void SetDefaultShapeSource(ShapeSource source);

    void GetShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
    // Convex pieces of the outlines last split, by outline.
    mutable std::vector<std::vector<Vector2>> sourceCache_;
    mutable std::vector<std::vector<Vector2>> piecesCache_;
};

}  // namespace engine
