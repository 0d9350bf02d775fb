#pragma once
// A ribbon: path 0 is its left edge followed by its right edge reversed (pairs 0..n-1 on the left, n-1..0 on
// the right), as a stroke builds it. Such an outline crosses itself at every loop or sharp turn, so it is not
// split as a polygon: each segment between two neighbouring pairs is a convex piece, the quad when it is
// convex, else the two triangles a ribbon mesh draws there (so the collider covers what is drawn); up to
// three convex neighbours that stay convex together share one piece. Degenerate pieces are left to the
// physics world, which skips them.
#include <vector>

#include "engine/physics/PolygonCollider.h"

namespace engine {

class RibbonCollider : public PolygonCollider {
    ENGINE_OBJECT(RibbonCollider, PolygonCollider)
public:
    template <class V>
    void Fields(V&) {}

    void GetShapes(std::vector<ColliderShape>& out) const override;

    // The pieces of a ribbon outline (left edge, then right edge reversed); an odd count drops its middle point.
    static std::vector<std::vector<Vector2>> Pieces(const std::vector<Vector2>& outline);
};

}  // namespace engine
