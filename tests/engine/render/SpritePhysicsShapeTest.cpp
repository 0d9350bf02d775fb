/*
 * Steps a game holding one sprite object and probes the physics world with points, to show that a
 * collider given no paths takes its outline from the sprite.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/art/Sprite.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Game.h"

using namespace engine;

TEST(SpritePhysicsShape, APolygonColliderWithoutPathsUsesItsSpritesShape) {
    engine::testing::Game game;
    // A 200 x 100 pixel sprite at 100 pixels a unit: a 2 x 1 box around the centre.
    Sprite* s = Sprite::Create("Test_Box2x1", std::make_shared<Image>(200, 100, Color32{255, 255, 255, 255}));
    GameObject* go = GameObject::Create("Box");
    go->AddComponent<SpriteRenderer>()->sprite = s;
    go->AddComponent<PolygonCollider>();
    game.Step();
    // The half sizes are 1 and 0.5, so (0.9, 0.4) lies inside.
    EXPECT_TRUE(Physics::OverlapPoint({0.9f, 0.4f}));
    // Just past the half width, then just past the half height.
    EXPECT_FALSE(Physics::OverlapPoint({1.1f, 0.0f}));
    EXPECT_FALSE(Physics::OverlapPoint({0.0f, 0.6f}));
}
