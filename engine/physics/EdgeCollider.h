#pragma once
// An open line through `points` (two-sided edges, no area): floors, walls, slopes.
#include "engine/reflect/FieldRange.h"
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class EdgeCollider : public Collider {
    ENGINE_OBJECT(EdgeCollider, Collider)
public:
    template <class V>
    void Fields(V& v) {
        v("points", points_, FieldRange::Coordinate());
    }

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

    void GetShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
