// The physics playground scene loads and behaves: things fall, roll and rest, the sandbox sees what
// lands in it, and the carried crate at z -10 passes over everything.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestUtil.h"
#include "engine/base/Log.h"
#include "engine/resources/ProjectSettings.h"

using namespace engine;
using namespace phystest;

namespace {

TEST(Playground, SceneLoadsAndThingsSettle) {
    engine::testing::Game game;
    // Capturing starts before the scene loads, because the warnings of interest are written during
    // loading.
    LogCapture logs;
    game.LoadScene("Playground");
    game.Step();
    // Only the components of modules this test does not link (drawing, particles, pointer) are missing.
    const std::vector<std::string> elsewhere = {"SpriteRenderer", "LineRenderer", "Camera", "PointerDrag",
                                                "ParticleSystem", "ParticleSystemRenderer",
                                                "PlayParticlesOnTriggerEnter"};
    for (const LogRecord& r : logs.Records())
        if (r.level >= LogLevel::Warning) {
            // A warning passes only if it names one of the listed types as unknown. Anything else,
            // such as a missing asset or a misspelt component, fails with its own text.
            bool known = std::any_of(elsewhere.begin(), elsewhere.end(), [&](const std::string& type) {
                return r.text.find("unknown component type \"" + type + "\"") != std::string::npos;
            });
            EXPECT_TRUE(known) << r.text;
        }
    GameObject* sandbox = game.FindObject("Sandbox");
    ASSERT_NE(sandbox, nullptr);
    // The log is added after a single frame, before the crate has had time to fall in, so it still
    // catches the enter.
    auto* log = sandbox->AddComponent<ContactLog>();
    // Four seconds have to be enough for the crate to come to rest, the ball to roll off and the
    // balloon to rise, since each is checked just once.
    game.StepSeconds(4);

    GameObject* crate = game.FindObject("Crate");
    GameObject* ball = game.FindObject("Ball");
    GameObject* block = game.FindObject("Block");
    GameObject* balloon = game.FindObject("Balloon");
    GameObject* carried = game.FindObject("Carried");
    EXPECT_NEAR(crate->transform()->position().y, -2.5f, 0.05f) << "rests on the floor";
    EXPECT_GT(ball->transform()->position().x, -5.0f) << "rolled down the ramp";
    EXPECT_GT(block->transform()->position().y, -3.0f);
    EXPECT_LT(block->transform()->position().y, -1.5f);
    EXPECT_GT(balloon->transform()->position().y, 3.0f) << "floats up to the ceiling";
    EXPECT_NEAR(balloon->transform()->eulerAngles().z, 0, 1e-3f);
    EXPECT_EQ(carried->transform()->position(), (Vector3{4, 1, -10})) << "no gravity, no contacts at its depth";
    EXPECT_EQ(log->events, std::vector<std::string>{"TriggerEnter Crate"});
    // The box covers x 2.5 to 5.5 and y -2.95 to -1.45 in the sandbox. The depth limits of -1 and
    // 1 keep out things carried at z -10, and the mask leaves only the Moveable layer.
    auto inside = Physics::OverlapBoxAll({4, -2.2f}, {3, 1.5f}, 0, LayerMask::GetMask({"Moveable"}), -1, 1);
    EXPECT_EQ(Names(inside), std::vector<std::string>{"Crate"});
}

}  // namespace
