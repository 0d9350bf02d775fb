/*
 * Turns outlines into convex shapes of at most b2_maxPolygonVertices corners. GetShapes starts
 * from the collider's own paths, or asks the shape source shared by the whole class, then appends
 * the split pieces to the caller's list.
 */
#include "engine/physics/PolygonCollider.h"

#include <box2d/b2_settings.h>

#include "engine/physics/ConvexDecomposition.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(PolygonCollider)

namespace {
PolygonCollider::ShapeSource& DefaultSource() {
    // Starts empty, and calling an empty std::function throws, so GetShapes tests it first.
    static PolygonCollider::ShapeSource source;
    return source;
}
}  // namespace

void PolygonCollider::SetDefaultShapeSource(ShapeSource source) { DefaultSource() = std::move(source); }

void PolygonCollider::SetPaths(std::vector<std::vector<Vector2>> paths) {
    paths_ = std::move(paths);
    ShapeChanged();
}

void PolygonCollider::GetShapes(std::vector<ColliderShape>& out) const {
    // A copy, so sprite outlines never land in paths_ and the next call asks the source again.
    std::vector<std::vector<Vector2>> outlines = paths_;
    if (outlines.empty()) {
        if (!DefaultSource() || !gameObject() || !DefaultSource()(*gameObject(), outlines) || outlines.empty()) {
            ReportShapeProblem("no paths and no sprite physics shape on its object, so it has no shape");
            return;
        }
    }
    // Splitting is the costly part; it is redone only when the outlines change.
    if (outlines != sourceCache_) {
        // Stored before splitting, so a failing path is not split again until the outlines change.
        sourceCache_ = outlines;
        piecesCache_.clear();
        for (size_t i = 0; i < outlines.size(); ++i) {
            std::string error;
            auto pieces = DecomposeToConvex(outlines[i], b2_maxPolygonVertices, &error);
            if (pieces.empty()) ReportShapeProblem("path " + std::to_string(i) + " is skipped: " + error);
            for (auto& p : pieces) piecesCache_.push_back(std::move(p));
        }
    }
    // The cache holds points without the offset, so moving it needs no new split: (1, 0) with
    // offset (0, 2) gives (1, 2).
    for (const auto& piece : piecesCache_) {
        ColliderShape s;
        for (Vector2 p : piece) s.points.push_back(p + offset());
        out.push_back(std::move(s));
    }
}

}  // namespace engine
