/*
 * These tests check where a decoration may be placed, sideways between two barriers and upwards by
 * rules on a point of its sprite. Boot builds the same small area for both, and Box turns a lower
 * left corner and a size into bounds, so each table row can be checked by hand against the area's
 * limits.
 */
#include <gtest/gtest.h>

#include "engine/art/Image.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/testing/Game.h"
#include "src/decorating/EditorItemPlacementRestrictions.h"
#include "src/decorating/MetagameArea.h"

using namespace nookery;
using R = EditorItemPlacementRestrictions;
using RT = R::PlacementRestrictionType;

namespace {

// A decor area with barriers at x = -5 and 5 (1 unit wide), the floor top at y = -2, the wall bottom at
// y = -1, under an orthographic camera whose view reaches y = 5.
MetagameArea* Boot(engine::testing::Game& game) {
    // The sprite has to exist before the scene names it. Its 100 pixels make 1 unit, so a barrier
    // centred at 5.5 has its inner edge at 5.
    engine::Sprite::Create("Barrier", std::make_shared<engine::Image>(100, 400, engine::Color32{0, 0, 255, 255}), 100);
    game.LoadSceneFromText("Kitchen", R"({"objects": [
      {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [ {"type": "Camera", "orthographic": true, "orthographicSize": 5} ]},
      {"id": 2, "name": "Area", "components": [ {"type": "MetagameArea", "leftAreaBarrier": "#3/SpriteRenderer",
        "rightAreaBarrier": "#4/SpriteRenderer", "topOfFloorBound": "#5/Transform", "bottomOfWallBound": "#6/Transform"} ],
       "children": [
        {"id": 3, "name": "Left", "position": [-5.5, 0, 0], "components": [ {"type": "SpriteRenderer", "sprite": "Barrier"} ]},
        {"id": 4, "name": "Right", "position": [5.5, 0, 0], "components": [ {"type": "SpriteRenderer", "sprite": "Barrier"} ]},
        {"id": 5, "name": "FloorTop", "position": [0, -2, 0]},
        {"id": 6, "name": "WallBottom", "position": [0, -1, 0]} ]} ]})");
    return game.Find<MetagameArea>();
}

// Bounds takes a centre and a full size, so half the size is added to the corner: Box(-5, 0, 2, 1)
// is centred at (-4, 0.5).
engine::Bounds Box(float minX, float minY, float w, float h) {
    return engine::Bounds({minX + w / 2, minY + h / 2, 0}, {w, h, 0});
}

}  // namespace

TEST(MetagameArea, TheDropZoneLiesBetweenTheBarriersInnerEdges) {
    engine::testing::Game game;
    auto* area = Boot(game);
    // Touching an edge is allowed: -5 to -3 and 3 to 5 both pass. Crossing it is not, by 0.01 at
    // -5.01 or by half a unit when 3.5 + 2 reaches 5.5. The last box, -6 to -5, lies wholly under
    // the left barrier.
    struct {
        float minX, width;
        bool inside;
    } cases[] = {{-5, 2, true}, {3, 2, true}, {-5.01f, 2, false}, {3.5f, 2, false}, {-4, 8, true}, {-6, 1, false}};
    for (auto c : cases) EXPECT_EQ(area->IsAreBoundsWithinDropZone(Box(c.minX, 0, c.width, 1)), c.inside) << c.minX;
}

TEST(EditorItemPlacementRestrictions, EachRestrictionTestsAPointOfTheSprite) {
    engine::testing::Game game;
    auto* area = Boot(game);
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_NEAR(area->GetTopOfScreenWorldPosition(), 5, 1e-4);
    // The fraction is a share of the sprite's height. Floor and wall rules measure it up from the
    // base, so the second wall row gives -1.5 + 0.2 * 2.4 = -1.02, just under the wall bottom at
    // -1. The top rule adds it above the sprite's top. In the last row the base at -1.5 lies
    // between the floor top and the wall bottom, so it meets neither rule.
    struct {
        std::vector<R> restrictions;
        float minY, height;
        bool ok;
    } cases[] = {
        {{}, 100, 1, true},                                  // no restriction
        {{{RT::FloorOnly, 0.2f}}, -3, 4.9f, true},           // 20 % up at -2.02: below the floor top
        {{{RT::FloorOnly, 0.2f}}, -3, 5.1f, false},          // 20 % up at -1.98
        {{{RT::WallOnly, 0.2f}}, -1.5f, 2.6f, true},         // 20 % up at -0.98: above the wall bottom
        {{{RT::WallOnly, 0.2f}}, -1.5f, 2.4f, false},
        {{{RT::TopOfScreenOnly, 0.1f}}, 3, 1.82f, true},     // top 4.82 + 0.182 reaches 5
        {{{RT::TopOfScreenOnly, 0.1f}}, 3, 1.8f, false},     // 4.8 + 0.18 does not
        {{{RT::FloorOnly, 0}, {RT::WallOnly, 0}}, -1.5f, 1, false},  // both must hold
    };
    // Every box spans x = 0 to 1, well between the barriers, so only the height decides the
    // result.
    for (auto& c : cases)
        EXPECT_EQ(MeetsPlacementRestrictions(c.restrictions, Box(0, c.minY, 1, c.height), *area), c.ok)
            << c.minY << " " << c.height;
}
