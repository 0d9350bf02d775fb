// Shapes: convex splitting of outlines, polygon colliders (own paths or the sprite's shape), edges, and
// bad shape values.
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/base/Log.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"

using namespace engine;
using namespace phystest;

namespace {

// SignedArea2 gives twice the area with a sign, and the sign is kept here. A piece wound clockwise
// would subtract from the sum, so matching the expected area also proves the winding of the
// pieces.
float Area(const std::vector<std::vector<Vector2>>& pieces) {
    float a = 0;
    for (auto& p : pieces) a += SignedArea2(p) / 2;
    return a;
}

// Takes the cross product of each three corners in a row, wrapping round at the end. A negative
// one is a right turn, so clockwise outlines fail as well as dented ones. Zero passes, which lets
// corners on a straight line through.
bool Convex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0) return false;
    }
    return true;
}

// Runs counter-clockwise from (r, 0) and does not repeat the first corner at the end.
std::vector<Vector2> Circle(int n, float r) {
    std::vector<Vector2> p;
    for (int i = 0; i < n; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

TEST(Shapes, OutlinesSplitIntoSmallConvexPiecesOfTheSameArea) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        float area;
        size_t maxPieces;
    };
    // An L drawn clockwise with a repeated and a straight-line corner; a 20-sided disc; a star.
    std::vector<Vector2> star;
    // Ten corners 36 degrees apart, with radius 1 and 0.4 in turn, give five points with a dent
    // between each two.
    for (int i = 0; i < 10; ++i) {
        float a = Mathf::PI * static_cast<float>(i) / 5, r = i % 2 ? 0.4f : 1.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // The L is a 2 by 2 square less a 1 by 1 notch, so 3. The disc is 20 triangles of half sin 18
    // degrees each. It splits into 18 triangles and a piece of 8 corners holds 6 of them, so 3
    // pieces is the least possible and 4 leaves room for one more.
    const Case cases[] = {
        {"L", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}}, 3, 2},
        {"Disc", Circle(20, 1), 20 * 0.5f * std::sin(2 * Mathf::PI / 20), 4},
        {"Star", star, 0, 10},
    };
    for (const Case& c : cases) {
        std::string error;
        auto pieces = DecomposeToConvex(c.outline, 8, &error);
        ASSERT_FALSE(pieces.empty()) << c.name << ": " << error;
        EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
        for (auto& p : pieces) {
            EXPECT_GE(p.size(), 3u);
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_TRUE(Convex(p)) << c.name;
        }
        // An area of 0 in the table means that it is worked out from the outline itself, as for
        // the star.
        float expected = c.area > 0 ? c.area : std::fabs(SignedArea2(c.outline)) / 2;
        EXPECT_NEAR(Area(pieces), expected, 1e-4f) << c.name;
    }
}

TEST(Shapes, DegenerateOrCrossingOutlinesAreRefused) {
    const std::vector<std::vector<Vector2>> bad{
        {{0, 0}, {1, 1}},                         // too few corners
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},         // no area
        {{0, 0}, {2, 2}, {2, 0}, {0, 1}},         // crosses itself
        {{0, 0}, {1, 0}, {NAN, 1}},               // not a number
    };
    for (auto& outline : bad) {
        // A fresh string for each outline, so a message left by the one before cannot pass for
        // this one's.
        std::string error;
        EXPECT_TRUE(DecomposeToConvex(outline, 8, &error).empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(Shapes, ConcavePolygonColliderFollowsItsOutline) {
    engine::testing::Game game;
    GameObject* go = GameObject::Create("Ell");
    auto* poly = go->AddComponent<PolygonCollider>();
    // The filled corner-to-corner hull of this L would slope from (2, 1) to (1, 2) across the
    // notch. The ball dropped at x 1.5 would meet that slope at y 1.5 instead of reaching the
    // notch floor, where its centre rests at 1 + 0.25.
    poly->SetPath({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f})) << "the notch of the L is empty";
    // A ball dropped into the notch rests on its floor at y 1.
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({1.5f, 3, 0});
    ball->AddComponent<CircleCollider>()->SetRadius(0.25f);
    Body(ball);
    Steps(game, 120);
    EXPECT_NEAR(ball->transform()->position().y, 1.25f, 0.05f);
}

TEST(Shapes, PolygonWithoutPathsTakesTheShapeOfItsSprite) {
    engine::testing::Game game;
    // The source is shared by all polygon colliders, so it is set to an empty one at the end, or
    // later tests would inherit it. Returning false says that the object has no shape to offer.
    PolygonCollider::SetDefaultShapeSource([](const GameObject& g, std::vector<std::vector<Vector2>>& out) {
        if (g.name != "Sprite") return false;
        out = {{{-1, -1}, {1, -1}, {0, 1}}};
        return true;
    });
    GameObject* shown = GameObject::Create("Sprite");
    auto* poly = shown->AddComponent<PolygonCollider>();
    // The triangle narrows towards its tip: at y 0.5 it reaches 0.25 to each side, at y 0.9 only
    // 0.05. The second point lies inside the bounding box but outside the triangle.
    EXPECT_TRUE(poly->OverlapPoint({0, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({0.9f, 0.9f}));
    LogCapture logs;
    GameObject* bare = GameObject::Create("Bare");
    auto* none = bare->AddComponent<PolygonCollider>();
    EXPECT_FALSE(none->OverlapPoint({0, 0}));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "PolygonCollider on \"Bare\""));
    PolygonCollider::SetDefaultShapeSource({});
}

TEST(Shapes, EdgesMakeAFloorButHoldNoPoints) {
    engine::testing::Game game;
    GameObject* ground = GameObject::Create("Ground");
    // The line is a shallow V, at height -1 + |x| / 5.
    ground->AddComponent<EdgeCollider>()->SetPoints({{-5, 0}, {0, -1}, {5, 0}});
    GameObject* box = Box("Box", {0, 2, 0}, {0.5f, 0.5f});
    Body(box);
    Steps(game, 150);
    EXPECT_NEAR(box->transform()->position().x, 0, 0.05f) << "slid into the valley";
    // The box's lower corners, at x -0.25 and 0.25, meet the slopes at y -0.95, which puts its
    // centre near -0.7, within the tolerance.
    EXPECT_NEAR(box->transform()->position().y, -0.75f, 0.1f);
    EXPECT_EQ(Physics::OverlapPoint(box->transform()->position()), box->GetComponent<BoxCollider>());
    EXPECT_EQ(Physics::OverlapPoint({0, -1.2f}), nullptr) << "below the line: an edge holds no points";
    // The ray goes down at x -4, clear of the box in the valley, and so meets the line first, at y
    // -0.2.
    EXPECT_EQ(Physics::Raycast2DAll({-4, 3}, {0, -1}).at(0).gameObject(), ground);
}

TEST(Shapes, BadShapeValuesAreLoggedOnceAndLeaveNoShape) {
    engine::testing::Game game;
    // Made before the colliders, so that messages logged while they are being set up are counted
    // too.
    LogCapture logs;
    GameObject* flat = Box("Flat", {0, 0, 0}, {0, 1});
    GameObject* dot = GameObject::Create("Dot");
    dot->AddComponent<CircleCollider>()->SetRadius(-1);
    GameObject* line = GameObject::Create("Line");
    line->AddComponent<EdgeCollider>()->SetPoints({{0, 0}});
    GameObject* cross = GameObject::Create("Cross");
    cross->AddComponent<PolygonCollider>()->SetPath({{0, 0}, {2, 2}, {2, 0}, {0, 1}});
    Body(flat);
    // Several steps are run so that a message repeated on every step would push the counts below
    // past 1.
    Steps(game, 3);
    EXPECT_EQ(logs.Count("BoxCollider on \"Flat\": size must be positive"), 1);
    EXPECT_EQ(logs.Count("CircleCollider on \"Dot\": radius must be positive"), 1);
    EXPECT_EQ(logs.Count("EdgeCollider on \"Line\""), 1);
    EXPECT_EQ(logs.Count("PolygonCollider on \"Cross\": path 0 is skipped: the outline crosses itself"), 1);
    EXPECT_TRUE(Physics::OverlapPointAll({0, 0}).empty());
    // A scale of zero (an appearing animation) is no error: the shape comes back with the scale.
    GameObject* pop = Box("Pop", {5, 0, 0});
    // No step is run between the scale changes and the queries, so a query has to see the new
    // scale by itself.
    pop->transform()->SetLocalScale({0, 0, 1});
    EXPECT_EQ(Physics::OverlapPoint({5, 0}), nullptr);
    pop->transform()->SetLocalScale({1, 1, 1});
    EXPECT_EQ(Physics::OverlapPoint({5, 0})->gameObject(), pop);
    // A transform moved to a place that is not a number leaves the body where it was.
    Rigidbody* rb = Body(Box("Lost", {8, 0, 0}));
    // One step with a valid position comes first, so there is a place for the body to stay at.
    Steps(game, 1);
    rb->transform()->SetPosition({NAN, 0, 0});
    Steps(game, 2);
    EXPECT_EQ(logs.Count("\"Lost\" was moved to a position that is not a number"), 1);
    // Still only the message from Flat: the zero scale of Pop has added none.
    EXPECT_EQ(logs.Count("size must be positive"), 1);
}

}  // namespace
