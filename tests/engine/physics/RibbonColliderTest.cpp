// A ribbon outline (left edge, then right edge reversed) becomes one convex piece per segment, also where
// the ribbon loops or twists and the outline crosses itself.
#include <gtest/gtest.h>

#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/RibbonCollider.h"

using namespace engine;

namespace {

std::vector<Vector2> Outline(const std::vector<Vector2>& left, const std::vector<Vector2>& right) {
    std::vector<Vector2> path = left;
    path.insert(path.end(), right.rbegin(), right.rend());
    return path;
}

float Area(const std::vector<std::vector<Vector2>>& pieces) {
    float a = 0;
    for (const auto& p : pieces) a += std::fabs(SignedArea2(p)) * 0.5f;
    return a;
}

TEST(RibbonCollider, ConvexPiecesCoverEachSegment) {
    struct Case {
        const char* what;
        std::vector<Vector2> left, right;
        size_t pieces;
        float area;
    };
    std::vector<Case> cases = {
        {"straight, one piece", {{0, 1}, {1, 1}, {2, 1}}, {{0, 0}, {1, 0}, {2, 0}}, 1, 2},
        {"straight, three segments a piece", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 2, 4},
        // Left and right swap sides between the pairs: a bow tie, drawn as the mesh's two triangles.
        {"twisted", {{0, 1}, {1, 0}}, {{0, 0}, {1, 1}}, 2, 1},
        {"one pair", {{0, 1}}, {{0, 0}}, 0, 0},
        {"empty", {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pieces = RibbonCollider::Pieces(Outline(c.left, c.right));
        EXPECT_EQ(pieces.size(), c.pieces);
        EXPECT_NEAR(Area(pieces), c.area, 1e-4f);
    }
}

TEST(RibbonCollider, ALoopThatAPolygonCannotTakeStillHasItsPieces) {
    // A stroke round a square and back across its start: its outline crosses itself.
    std::vector<Vector2> centre = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, -1}};
    std::vector<Vector2> left, right;
    for (size_t i = 0; i < centre.size(); ++i) {
        Vector2 d = i + 1 < centre.size() ? centre[i + 1] - centre[i] : centre[i] - centre[i - 1];
        Vector2 n = Vector2{-d.y, d.x}.normalized() * 0.1f;
        left.push_back(centre[i] + n);
        right.push_back(centre[i] - n);
    }
    std::vector<Vector2> outline = Outline(left, right);
    std::string error;
    EXPECT_TRUE(DecomposeToConvex(outline, 8, &error).empty());
    auto pieces = RibbonCollider::Pieces(outline);
    EXPECT_GE(pieces.size(), 4u);  // a quad, or two triangles at the turns, for each of the four segments
    EXPECT_LE(pieces.size(), 8u);
    for (const auto& p : pieces) {
        EXPECT_LE(p.size(), 8u);
        EXPECT_EQ(DecomposeToConvex(p, 8).size(), 1u) << "every piece is convex";
    }
    EXPECT_GT(Area(pieces), 0.2f * 9 * 0.5f);  // corners turned by the next segment cut a little off
}

}  // namespace
