// The physics playground played with the pointer: the block is picked up, carried over the sandbox and let go
// with a swing; it drops into the sand and the sparkles burst there.
#include "FxTestUtil.h"
#include "engine/fx/PointerDrag.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/resources/ProjectSettings.h"

using namespace fxtest;

namespace {

TEST(FxPlayground, ThrowingTheBlockIntoTheSandboxMakesSparkles) {
    engine::testing::Game game;
    LogCapture logs;
    game.LoadScene("Playground");
    game.Step();
    // Loading the scene and running its first step must log nothing at warning level or above; the
    // text of an offending record is printed with the failure.
    for (const LogRecord& r : logs.Records()) EXPECT_LT(r.level, LogLevel::Warning) << r.text;
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* drag = game.Find<PointerDrag>();
    ASSERT_NE(drag, nullptr);
    auto* sparkles = game.FindObject("Sparkles")->GetComponent<ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    EXPECT_FALSE(sparkles->isPlaying());

    // The crate falls into the sand first.
    ASSERT_TRUE(game.StepUntil([&] { return sparkles->particleCount() > 0; }, 120));
    // The same Sparkles object serves both landings, so its x position tells which body set it
    // off: near the crate here, near the block further down.
    EXPECT_NEAR(sparkles->transform()->position().x, game.FindObject("Crate")->transform()->position().x, 0.6f);
    // The crate's burst has to die out completely first. Otherwise its leftover particles would
    // satisfy the later wait for the block's burst at once.
    ASSERT_TRUE(game.StepUntil([&] { return !sparkles->IsAlive(); }, 240));
    game.StepFrames(30);

    GameObject* block = game.FindObject("Block");
    auto* body = block->GetComponent<Rigidbody>();
    auto screen = [&](Vector3 world) {
        Vector3 s = cam->WorldToScreenPoint(world);
        return Vector2{s.x, s.y};
    };
    // The grip is a quarter unit below the block's origin, taken in local space so that it follows
    // the block's own pose.
    Vector2 from = screen(block->transform()->TransformPoint({0, -0.25f, 0}));  // the solid bottom of the U
    Vector2 up = screen({block->transform()->position().x, 1.5f, 0});
    Vector2 over = screen({2.7f, 1.5f, 0});
    InputSimulator input;
    input.Press(from);
    input.Step();
    ASSERT_EQ(drag->held(), body);
    // The pointer lifts the block first and then moves sideways, in 40 equal shares of the path's
    // length, one per frame.
    for (int i = 1; i <= 40; ++i) {
        input.MoveTo(PointAlongPath({from, up, over}, float(i) / 40));
        input.Step();
    }
    // Ten frames with the pointer at rest let the body catch up before its position is measured.
    input.Step(10);
    Vector3 carried = block->transform()->position();
    EXPECT_NEAR(carried.x, 2.7f, 0.3f) << "follows the pointer";
    // The pointer holds the point 0.25 below the origin, so a pointer at height 1.5 puts the
    // origin at 1.75.
    EXPECT_NEAR(carried.y, 1.75f, 0.3f);
    EXPECT_FALSE(sparkles->IsAlive());

    // A swing to the right and let go.
    for (int i = 1; i <= 3; ++i) {
        // Offsets are in screen units from the resting point: 3, 6, then 9, one frame apart.
        input.MoveTo(over + Vector2{3.0f * float(i), 0});
        input.Step();
    }
    input.Release();
    input.Step();
    EXPECT_EQ(drag->held(), nullptr);
    EXPECT_GT(body->velocity().x, 0.5f) << "flies on with the pointer's swing";
    EXPECT_LT(body->velocity().x, 6.0f);

    ASSERT_TRUE(game.StepUntil([&] { return sparkles->particleCount() > 0; }, 120)) << "sparkles where it lands";
    EXPECT_NEAR(sparkles->transform()->position().x, block->transform()->position().x, 0.2f);
    EXPECT_LT(block->transform()->position().y, -0.5f) << "when it reaches the sand, not before";
    game.Step();
    EXPECT_NE(RenderService::Get().lastFrame().Find("Sparkles"), nullptr) << "drawn by the main camera";
    game.StepSeconds(2);
    auto inSand = Physics::OverlapBoxAll({4, -2.2f}, {3, 1.5f}, 0, LayerMask::GetMask({"Moveable"}), -1, 1);
    // The query returns colliders, so the block is recognised by the game object that owns the
    // collider.
    EXPECT_NE(std::find_if(inSand.begin(), inSand.end(), [&](Collider* c) { return c->gameObject() == block; }),
              inSand.end())
        << "the block rests in the sandbox";
}

}  // namespace
