// The stroke pen on its own: where each vertex pair goes, how pairs thin and age out, and the mesh and
// collider built from them.
#include <gtest/gtest.h>

#include "engine/object/World.h"
#include "engine/physics/RibbonCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/testing/Game.h"
#include "src/minigames/bathroom/MirrorDrawingMinigame.h"
#include "src/minigames/craftroom/TrailRendererWith2DCollider.h"

using namespace nookery;
using engine::Vector3;

namespace {

// Compares component by component with a small tolerance, because the pair positions come out of
// float arithmetic on a unit direction.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Pen : public ::testing::Test {
protected:
    void SetUp() override {
        game.LoadSceneFromText("PenTest", R"({"objects": []})");
        pen = engine::GameObject::Create("Pen")->AddComponent<TrailRendererWith2DCollider>();
        pen->pausing = true;  // the test runs each frame's work itself
        // With these values a pair keeps half width 0.5 until it is 1 s old, then narrows evenly
        // to nothing at 2 s: half width = 0.5 * (2 - age). The expected widths in the ageing test
        // come from this.
        pen->widthStart = 1;
        pen->widthEnd = 0;
        pen->lifeTime = 2;
        pen->changeTime = 1;
        pen->vertexDistanceMin = 0.1f;
    }
    // Stands for one frame of drawing. The position must be set first, since the update measures
    // travel from where the pen is now.
    void MoveTo(Vector3 p) {
        pen->transform()->SetPosition(p);
        pen->UpdateTrail();
    }
    engine::testing::Game game;
    TrailRendererWith2DCollider* pen = nullptr;
};

TEST_F(Pen, EachPairSitsAcrossTheDirectionOfTravel) {
    // For travel (dx, dy) the left vertex is the new position plus 0.5 * (-dy, dx), and the right
    // one is its mirror. Going up to (0, 1) gives left (-0.5, 1) and right (0.5, 1).
    struct Case { Vector3 to; Vector3 left; Vector3 right; };
    // Left of the travel as seen from the camera (looking along +z).
    for (Case c : {Case{{1, 0, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}}, Case{{0, 1, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}},
                   Case{{-1, 0, 0}, {-1, -0.5f, 0}, {-1, 0.5f, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        // The pen goes back to the origin before the stroke restarts, so each case measures its
        // direction from there and counts only its own pair.
        pen->transform()->SetPosition({0, 0, 0});
        pen->BeginAtPen();
        MoveTo(c.to);
        ASSERT_EQ(pen->leftVertices.size(), 1u);
        ExpectNear(pen->leftVertices.front().Position, c.left);
        ExpectNear(pen->rightVertices.front().Position, c.right);
        ExpectNear(pen->leftVertices.front().centerPosition, c.to);
        EXPECT_NEAR(pen->leftVertices.front().derivedDirection.magnitude(), 1, 1e-4f);
    }
    // The last case left the pen at x = -1, so this is a move of 0.05 against a minimum of 0.1.
    MoveTo({-1.05f, 0, 0});
    EXPECT_EQ(pen->leftVertices.size(), 1u) << "a move under vertexDistanceMin adds no pair";
}

TEST_F(Pen, PairsThinAfterChangeTimeAndGoAfterLifeTime) {
    MoveTo({1, 0, 0});  // A at 0 s
    game.StepSeconds(1.0);
    MoveTo({2, 0, 0});  // B at 1 s
    game.StepSeconds(0.5);
    MoveTo({3, 0, 0});  // C at 1.5 s: A is 1.5 s old, half way from changeTime to lifeTime
    ASSERT_EQ(pen->leftVertices.size(), 3u);
    // The newest pair is at the front: index 0 is C, 1 is B and 2 is A. A gets 0.5 * (2 - 1.5) =
    // 0.25. The tolerance of 0.02 allows an age about 0.04 s off.
    struct Row { size_t pair; float halfWidth; };
    for (Row r : {Row{2, 0.25f}, Row{1, 0.5f}, Row{0, 0.5f}}) {
        SCOPED_TRACE(r.pair);
        EXPECT_NEAR(pen->leftVertices[r.pair].Position.y, r.halfWidth, 0.02f);
        EXPECT_NEAR(pen->rightVertices[r.pair].Position.y, -r.halfWidth, 0.02f);
    }
    // The clock reaches 2.2 s, so A is past its 2 s while B is 1.2 s old. The next update drops A
    // and adds the new pair, which leaves three.
    game.StepSeconds(0.7);
    MoveTo({4, 0, 0});  // A is now older than lifeTime
    ASSERT_EQ(pen->leftVertices.size(), 3u);
    EXPECT_EQ(pen->centerPositions.size(), 4u) << "the pairs' centres and the start";
    EXPECT_NEAR(pen->leftVertices.back().centerPosition.x, 2, 1e-4f);
    EXPECT_NEAR(pen->leftVertices.back().Position.y, 0.4f, 0.02f) << "B, 1.2 s old";

    const engine::Mesh& mesh = *pen->mesh->sharedMesh();
    // Three pairs give six vertices, and the two quads between them give 2 * 2 * 3 = 12 triangle
    // indices.
    EXPECT_EQ(mesh.vertexCount(), 6);
    EXPECT_EQ(mesh.triangles.size(), 12u);
    EXPECT_TRUE(mesh.Problem().empty()) << mesh.Problem();
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(mesh.uv[static_cast<size_t>(i)].y, i % 2 == 0 ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(mesh.uv[0].x, 0.0f);
    EXPECT_FLOAT_EQ(mesh.uv[4].x, 1.0f);
    ASSERT_TRUE(pen->collider->enabled());
    ASSERT_EQ(pen->collider->paths().size(), 1u);
    EXPECT_EQ(pen->collider->paths()[0].size(), 6u);
}

TEST_F(Pen, ItsRibbonStaysWhenThePenGoes) {
    MoveTo({1, 0, 0});
    MoveTo({2, 0, 0});
    // Fetched before the pen is destroyed, because the pen is the way to reach it.
    engine::GameObject* ribbon = pen->trail.get();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->name, "Trail");
    engine::Destroy(pen->gameObject());
    game.Step();
    // The raw pointer is wrapped in a Ref to ask whether the object still exists before its mesh
    // is read.
    ASSERT_TRUE(engine::Ref<engine::GameObject>(ribbon));
    EXPECT_EQ(ribbon->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 4);
}

TEST_F(Pen, InTheMirrorGameRibbonsGoUnderItsTrailParent) {
    engine::GameObject* mirror = engine::GameObject::Create("Mirror");
    engine::GameObject* strokes = engine::GameObject::Create("Strokes", mirror->transform());
    // The parent has to be set before the second pen is added, because that pen's ribbon is looked
    // at as soon as AddComponent returns.
    mirror->AddComponent<MirrorDrawingMinigame>()->trailParent = strokes->transform();
    auto* second = engine::GameObject::Create("Pen2")->AddComponent<TrailRendererWith2DCollider>();
    EXPECT_EQ(second->trail->transform()->parent(), strokes->transform());
}

}  // namespace
