// Absurd shapes in scene files are left out at load, with a line naming file, object and field, so the
// physics never sees them.
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/base/Log.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"

using namespace engine;
using namespace phystest;

namespace {

// Floor and Crate hold only ordinary values and show that the rest of the scene still loads and
// runs. Blown is the reverse of Huge: its box is an ordinary 1 by 1 and only its transform is
// absurd.
const char* kScene = R"({ "objects": [
  { "name": "Floor", "position": [0, -3], "components": [ { "type": "BoxCollider", "size": [40, 1] } ] },
  { "name": "Huge", "position": [0, 2], "components": [ { "type": "Rigidbody" },
      { "type": "BoxCollider", "size": [1e20, 1e20] } ] },
  { "name": "Far", "position": [1, 2], "components": [ { "type": "Rigidbody" },
      { "type": "CircleCollider", "radius": 0.5, "offset": [1e9, 0] } ] },
  { "name": "Flat", "components": [ { "type": "CircleCollider", "radius": 0 } ] },
  { "name": "Wild", "components": [ { "type": "PolygonCollider", "paths": [[[0, 0], [1, 0], [0, 1e12]]] },
                                    { "type": "EdgeCollider", "points": [[0, 0], [-1e30, 0]] } ] },
  { "name": "Blown", "position": [3, 1e20, 0], "scale": [1, 1e20], "components": [ { "type": "Rigidbody" },
      { "type": "BoxCollider", "size": [1, 1] } ] },
  { "name": "Crate", "position": [-3, 0], "components": [ { "type": "Rigidbody" },
      { "type": "BoxCollider", "size": [1, 1] } ] } ] })";

TEST(ShapeRanges, AbsurdShapesAreLeftOutAndThePhysicsRuns) {
    engine::testing::Game game;
    LogCapture logs;
    game.LoadSceneFromText("Absurd", kScene);
    struct Case {
        const char* object;
        const char* field;
    };
    // Each bad field must be reported by its own line, exactly once. Wild and Blown therefore
    // appear twice, with two bad fields each, and Flat shows that a radius of zero is refused just
    // like a value that is too large.
    for (Case c : {Case{"Huge", "BoxCollider.size"}, Case{"Far", "CircleCollider.offset"},
                   Case{"Flat", "CircleCollider.radius"}, Case{"Wild", "PolygonCollider.paths"},
                   Case{"Wild", "EdgeCollider.points"}, Case{"Blown", "position"}, Case{"Blown", "scale"}}) {
        SCOPED_TRACE(c.object + std::string(" ") + c.field);
        EXPECT_EQ(logs.Count(std::string("object \"") + c.object + "\" field " + c.field), 1);
    }
    // Asking for the base class Collider finds a collider of any kind, so for Wild one null covers
    // both its polygon and its edge.
    EXPECT_EQ(game.FindObject("Huge")->GetComponent<Collider>(), nullptr);
    EXPECT_EQ(game.FindObject("Far")->GetComponent<Collider>(), nullptr);
    EXPECT_EQ(game.FindObject("Flat")->GetComponent<Collider>(), nullptr);
    EXPECT_EQ(game.FindObject("Wild")->GetComponent<Collider>(), nullptr);
    EXPECT_NE(game.FindObject("Huge")->GetComponent<Rigidbody>(), nullptr) << "only the bad component goes";
    // A transform cannot be left out: it keeps its default and the object stays.
    Transform* blown = game.FindObject("Blown")->transform();
    // Checked before any step, because Blown has a Rigidbody and would fall. The whole vector
    // falls back, not just the bad number: the x of 3 is lost too.
    EXPECT_EQ(blown->localPosition(), Vector3{});
    EXPECT_EQ(blown->localScale(), (Vector3{1, 1, 1}));
    EXPECT_NE(blown->GetComponent<BoxCollider>(), nullptr);

    // The floor's top is at -3 + 0.5 = -2.5 and the crate's half height is 0.5, so it comes to
    // rest at y -2.
    Steps(game, 150);
    EXPECT_NEAR(game.FindObject("Crate")->transform()->position().y, -2.0f, 0.05f) << "rests on the floor";
}

}  // namespace
