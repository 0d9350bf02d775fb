// Queries: hit orders, rays along depth and in the plane, layer masks, transform writes.
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/resources/ProjectSettings.h"

using namespace engine;
using namespace phystest;

namespace {

TEST(Queries, OverlapHitOrderIsNearerDepthThenCreation) {
    engine::testing::Game game;
    // Made in a scrambled order, some at the same depth.
    Box("Back", {0, 0, 5});
    Box("MiddleA", {0.2f, 0, 0});
    Box("Front", {0, 0.1f, -10});
    Box("MiddleB", {-0.2f, 0, 0}, {1, 1}, true);
    Box("Away", {5, 0, 0});
    const std::vector<std::string> expected{"Front", "MiddleA", "MiddleB", "Back"};
    EXPECT_EQ(Names(Physics::OverlapPointAll({0, 0})), expected);
    EXPECT_EQ(Names(Physics::OverlapCircleAll({0, 0}, 0.3f)), expected);
    EXPECT_EQ(Names(Physics::OverlapBoxAll({0, 0}, {0.5f, 0.5f}, 30)), expected);
    Steps(game, 3);
    EXPECT_EQ(Names(Physics::OverlapPointAll({0, 0})), expected) << "the same after steps";
    EXPECT_EQ(Physics::OverlapPoint({0, 0})->gameObject()->name, "Front");
    // Depth filter and triggers.
    EXPECT_EQ(Names(Physics::OverlapPointAll({0, 0}, Physics::AllLayers, -1, 1)),
              (std::vector<std::string>{"MiddleA", "MiddleB"}));
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::OverlapPointAll({0, 0})), (std::vector<std::string>{"Front", "MiddleA", "Back"}));
}

TEST(Queries, RayAlongDepthHitsTheNearerColliderFirst) {
    engine::testing::Game game;
    Box("Room", {0, 0, 0}, {4, 4});
    Box("Carried", {0.5f, 0, -10}, {1, 1});
    Box("Wall", {0, 0, 20}, {40, 40});
    // A camera at z -30 looking along +z.
    auto hits = Physics::RaycastAll({0.5f, 0, -30}, {0, 0, 1}, 45);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject()->name, "Carried");
    EXPECT_NEAR(hits[0].distance, 19.5f, 1e-4f);  // its front face at z -10.5
    EXPECT_NEAR(hits[0].point.z, -10.5f, 1e-4f);
    EXPECT_EQ(hits[0].normal, (Vector3{0, 0, -1}));
    EXPECT_EQ(hits[1].gameObject()->name, "Room");
    EXPECT_NEAR(hits[1].distance, 29.5f, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll({0.5f, 0, -30}, {0, 0, 1}).size(), 3u) << "no end: the wall too";
    // Past the carried object's x range only the room is hit.
    hits = Physics::RaycastAll({-1.5f, 0, -30}, {0, 0, 1}, 45);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject()->name, "Room");

    // An oblique ray (a perspective camera's) meets the room inside its depth range [-0.5, 0.5]:
    // from (-3, 0, -30) towards (1, 0, 0) it is at x 0.87..0.9 there, inside the room, outside the
    // carried box's depth.
    Vector3 from{-3, 0, -30}, to{1, 0, 0};
    hits = Physics::RaycastAll(from, to - from, 100);
    ASSERT_GE(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject()->name, "Room");
    EXPECT_NEAR(hits[0].point.z, -0.5f, 1e-3f);
    RaycastHit one;
    ASSERT_TRUE(Physics::Raycast(from, to - from, one, 100));
    EXPECT_EQ(one.collider, hits[0].collider);
    EXPECT_FALSE(Physics::Raycast(from, {0, 0, 0}, one)) << "no direction, no hits";
}

TEST(Queries, RayInThePlaneAndLayerMasks) {
    engine::testing::Game game;
    GameObject* near = Box("Near", {2, 0, 0});
    GameObject* far = Box("Far", {5, 0, 3});
    far->layer = LayerMask::NameToLayer("UI");
    Box("Ignored", {3.5f, 0, 0})->layer = 2;  // Ignore Raycast
    auto hits = Physics::Raycast2DAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject(), near);
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hits[1].gameObject(), far);
    EXPECT_EQ(Physics::Raycast2DAll({0, 0}, {1, 0}, 10, Physics::AllLayers).size(), 3u);
    // Only the "UI" layer (mask 32), as the touch dispatcher asks.
    hits = Physics::Raycast2DAll({0, 0}, {1, 0}, 20, 32);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject(), far);
    // A 3D ray with no z component stays in its own plane.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}).size(), 1u);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 3}, {1, 0, 0})[0].gameObject(), far);
    // Starting inside a collider hits it at distance 0.
    hits = Physics::Raycast2DAll({2, 0}, {1, 0}, 1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].distance, 0.0f);
}

TEST(Queries, WritingATransformIsSeenByTheNextQuery) {
    engine::testing::Game game;
    GameObject* cup = Box("Cup", {0, 0, 0}, {0.5f, 0.5f});
    Rigidbody* rb = Body(cup, RigidbodyType::Kinematic);
    GameObject* plate = Box("Plate", {10, 0, 0}, {0.5f, 0.5f});  // static
    Steps(game, 1);
    cup->transform()->SetPosition({3, 4, 0});
    plate->transform()->SetPosition({-3, 0, 0});
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({3, 4})->gameObject(), cup);
    EXPECT_EQ(Physics::OverlapPoint({-3, 0})->gameObject(), plate);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 3.0f, 1e-5f);
    // Through a parent, a rotation and a scale.
    GameObject* tray = GameObject::Create("Tray");
    plate->transform()->SetParent(tray->transform(), true);
    tray->transform()->SetEulerAngles({0, 0, 90});
    tray->transform()->SetLocalScale({2, 2, 1});
    // Plate was at (-3, 0) in the tray's space: now at (0, -6), two units wide.
    EXPECT_EQ(Physics::OverlapPoint({0, -6.4f})->gameObject(), plate);
    EXPECT_EQ(Physics::OverlapPoint({0, -6.6f}), nullptr);
    Bounds b = plate->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.size().x, 1.0f, 0.05f);
    // Depth moves too: the cup carried to z -10 is no longer in the room's depth.
    cup->transform()->SetPosition({3, 4, -10});
    EXPECT_EQ(Physics::OverlapPoint({3, 4}, Physics::DefaultRaycastLayers, -1, 1), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({3, 4})->gameObject(), cup);
}

}  // namespace
