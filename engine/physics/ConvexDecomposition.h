#pragma once
// Splitting a simple polygon (convex or concave, either winding) into convex pieces of at most
// `maxVertices` corners, as Box2D needs: ear clipping, then merging neighbouring triangles while the
// result stays convex and small enough.
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// Counter-clockwise convex pieces covering the outline. Duplicate and collinear corners are dropped.
// Empty, with `error` set, when the outline is degenerate (fewer than three distinct corners, no
// area) or crosses itself.
std::vector<std::vector<Vector2>> DecomposeToConvex(const std::vector<Vector2>& outline, int maxVertices,
                                                    std::string* error = nullptr);

// Twice the signed area (positive for counter-clockwise outlines).
float SignedArea2(const std::vector<Vector2>& outline);

}  // namespace engine
