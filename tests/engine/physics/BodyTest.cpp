// Rigid bodies: types, gravity, forces and their modes, explosions, constraints, mass and sleeping.
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace phystest;

namespace {

// Each row becomes one test that drops a single box without a floor, so expectedY is the whole
// distance fallen. The name ends up in the generated test's name, so it has to be unique in the
// list and made of letters and digits only.
struct Settle {
    const char* name;
    RigidbodyType type;
    bool useGravity;
    float gravityScale;
    float expectedY;  // after one second from y 0 (no floor)
};

// GoogleTest finds this through the struct's own namespace and prints the row's name in failures,
// where it would otherwise dump the raw bytes.
void PrintTo(const Settle& c, std::ostream* os) { *os << c.name; }

class BodySettings : public ::testing::TestWithParam<Settle> {};

TEST_P(BodySettings, FallsAsItsSettingsSay) {
    const Settle& c = GetParam();
    engine::testing::Game game;
    GameObject* go = Box("Body", {0, 0, 0});
    Rigidbody* rb = Body(go, c.type);
    rb->SetUseGravity(c.useGravity);
    rb->SetGravityScale(c.gravityScale);
    // Fifty steps of 0.02 make the one second that expectedY is given for.
    Steps(game, 50);
    // Semi-implicit Euler: y after n steps is -g s dt^2 n (n + 1) / 2.
    EXPECT_NEAR(go->transform()->position().y, c.expectedY, 0.01f);
}

// This is the stepped sum and not the continuous g t^2 / 2: 9.81 * 0.0004 * 1275 is about 5.003,
// against 4.905. The gap of 0.098 is wider than the 0.01 tolerance, so the value holds only for
// fifty steps of 0.02 under gravity of -9.81.
constexpr float kFall = -9.81f * 0.02f * 0.02f * 50 * 51 / 2;

INSTANTIATE_TEST_SUITE_P(Physics, BodySettings,
                         ::testing::Values(Settle{"Dynamic", RigidbodyType::Dynamic, true, 1, kFall},
                                           Settle{"HalfGravity", RigidbodyType::Dynamic, true, 0.5f, kFall / 2},
                                           Settle{"GravityOff", RigidbodyType::Dynamic, false, 1, 0},
                                           Settle{"Kinematic", RigidbodyType::Kinematic, true, 1, 0},
                                           Settle{"Static", RigidbodyType::Static, true, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Impulse divides the push by mass (4 / 2 = 2) and VelocityChange ignores mass (4). The other two
// act over one step of 0.02, so Force gives 4 * 0.02 / 2 = 0.04 and Acceleration gives 0.08.
TEST(Bodies, ForceModesScaleWithMassAsTheySay) {
    engine::testing::Game game;
    Physics::SetGravity({0, 0});
    struct Case {
        ForceMode mode;
        float mass;
        float expectedVx;  // after one step, from a push of 4 along x
    };
    const Case cases[] = {
        {ForceMode::Impulse, 2, 2},         {ForceMode::VelocityChange, 2, 4},
        {ForceMode::Force, 2, 4 * 0.02f / 2}, {ForceMode::Acceleration, 2, 4 * 0.02f},
    };
    float x = 0;
    for (const Case& c : cases) {
        // x grows before it is used, so the boxes stand at 3, 6, 9 and 12. Earlier ones keep
        // drifting while later cases run, but at no more than 4 units a second they cover 0.08 a
        // step and never close the 2-unit gap.
        GameObject* go = Box("Body", {x += 3, 0, 0});
        Rigidbody* rb = Body(go);
        rb->SetMass(c.mass);
        rb->AddForce({4, 0}, c.mode);
        Steps(game, 1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << EnumName(c.mode);
        EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
    }
}

TEST(Bodies, ExplosionPushesAwayFromItsCentreAndFades) {
    engine::testing::Game game;
    Physics::SetGravity({0, 0});
    struct Where {
        Vector2 at;
        bool pushed;
    };
    // With a radius of 5, the first four places are in reach and the last, at distance 6, is not.
    const Where places[] = {{{2, 0}, true}, {{-2, 0}, true}, {{0, 2}, true}, {{1.5f, -1.5f}, true}, {{6, 0}, false}};
    std::vector<Rigidbody*> bodies;
    // The boxes are only 0.2 wide so that they don't touch and each velocity comes from the
    // explosion alone.
    for (const Where& w : places) bodies.push_back(Body(Box("B", {w.at.x, w.at.y, 0}, {0.2f, 0.2f})));
    for (Rigidbody* rb : bodies) rb->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    Steps(game, 1);
    for (size_t i = 0; i < bodies.size(); ++i) {
        Vector2 v = bodies[i]->velocity();
        Vector2 away = places[i].at.normalized();
        if (!places[i].pushed) {
            EXPECT_EQ(v, (Vector2{0, 0})) << "outside the radius";
            continue;
        }
        EXPECT_GT(Vector2::Dot(v.normalized(), away), 0.999f) << "body " << i << " goes away from the centre";
    }
    // Strength fades linearly with distance: at 2 of 5 it is 0.6 of the full impulse (mass 1).
    EXPECT_NEAR(bodies[0]->velocity().magnitude(), 10 * 0.6f, 1e-3f);
    // The diagonal body is sqrt(1.5^2 + 1.5^2) = 2.12 from the centre, so it gets 1 - 2.12 / 5 =
    // 0.576 of the impulse, about 5.76.
    EXPECT_NEAR(bodies[3]->velocity().magnitude(), 10 * (1 - std::sqrt(4.5f) / 5), 1e-3f);

    // An upwards modifier lowers the centre, so a body beside it is also lifted.
    Rigidbody* side = Body(Box("Side", {20, 0, 0}, {0.2f, 0.2f}));
    // The modifier of 2 moves the centre from (18, 0) to (18, -2). The body at (20, 0) is then up
    // and to the right by equal amounts, which is why x and y speeds must match. A radius of 0
    // still has to push a body 2 units away.
    side->AddExplosionForce(10, {18, 0, 0}, 0, 2, ForceMode::Impulse);
    Steps(game, 1);
    EXPECT_GT(side->velocity().x, 0);
    EXPECT_NEAR(side->velocity().x, side->velocity().y, 1e-3f);
}

// Ten steps last 0.2 seconds. The X-frozen body still falls 10 * 0.0004 * 55 = 0.22, and the
// Y-frozen one still slides 5 * 0.2 = 1 unit, so each freeze is shown to stop its own axis and
// leave the other free.
TEST(Bodies, ConstraintsFreezeAxesAndRotation) {
    engine::testing::Game game;
    Physics::SetGravity({0, -10});
    Rigidbody* fx = Body(Box("FreezeX", {0, 0, 0}));
    fx->SetConstraints(RigidbodyConstraints::FreezePositionX);
    fx->SetVelocity({5, 0});
    Rigidbody* fy = Body(Box("FreezeY", {10, 0, 0}));
    fy->SetConstraints(RigidbodyConstraints::FreezePositionY);
    fy->SetVelocity({5, 0});
    Rigidbody* fr = Body(Box("FreezeRotation", {20, 0, 0}));
    fr->SetConstraints(RigidbodyConstraints::FreezeRotation);
    fr->AddTorque(1000, ForceMode::Impulse);
    Rigidbody* spin = Body(Box("Spins", {30, 0, 0}));
    spin->AddTorque(90, ForceMode::VelocityChange);
    Steps(game, 10);
    EXPECT_NEAR(fx->transform()->position().x, 0, 1e-5f);
    EXPECT_LT(fx->transform()->position().y, -0.1f);
    EXPECT_NEAR(fy->transform()->position().y, 0, 1e-5f);
    EXPECT_NEAR(fy->transform()->position().x, 11, 1e-3f);
    EXPECT_NEAR(fr->transform()->eulerAngles().z, 0, 1e-3f);
    // Angular damping of 0.05 multiplies the spin by 0.999 each step, which leaves about 89.1 of
    // the 90 after ten.
    EXPECT_NEAR(spin->angularVelocity(), 90 * std::pow(1 - 0.02f * 0.05f, 10.0f), 0.5f);
    EXPECT_NEAR(spin->transform()->eulerAngles().z, 18, 0.5f) << "10 steps at about 90 degrees a second";
}

TEST(Bodies, KinematicBodiesStopWhenMadeKinematicAndSleepWakesOnAMove) {
    engine::testing::Game game;
    GameObject* floor = Box("Floor", {0, 0, 0}, {20, 1});
    GameObject* crate = Box("Crate", {0, 3, 0});
    Rigidbody* rb = Body(crate);
    // After 0.4 seconds the crate has dropped about 0.82 and is still well above the floor, so the
    // speed lost below is taken by the switch to kinematic and not by a landing.
    Steps(game, 20);
    EXPECT_LT(rb->velocity().y, -1.0f);
    rb->SetIsKinematic(true);
    EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));
    float y = crate->transform()->position().y;
    Steps(game, 10);
    EXPECT_EQ(crate->transform()->position().y, y) << "a body made kinematic stays where it is";
    rb->SetIsKinematic(false);
    Steps(game, 150);
    // The floor's top is at 0.5 and the crate's half height is 0.5, so its centre rests at 1.
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.05f);
    EXPECT_TRUE(rb->IsSleeping()) << "at rest on the floor";
    // The body has to be asleep before this write, or the check that moving the transform wakes it
    // would prove nothing.
    crate->transform()->SetPosition({0, 3, 0});
    Steps(game, 1);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(crate->transform()->position().y, 3.0f);
    (void)floor;
}

TEST(Bodies, BodyAddedAfterItsCollidersTakesThemAndGivesThemBackWhenRemoved) {
    engine::testing::Game game;
    GameObject* lamp = Box("Lamp", {0, 5, 0});
    Steps(game, 5);
    EXPECT_EQ(lamp->transform()->position().y, 5.0f) << "static without a body";
    Rigidbody* rb = Body(lamp);
    Steps(game, 5);
    EXPECT_LT(lamp->transform()->position().y, 5.0f);
    EXPECT_EQ(lamp->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    // The component is gone as soon as this returns, so rb must not be used from here on. The
    // collider has to drop its link to the body and stay where the fall left it.
    DestroyImmediate(rb);
    float y = lamp->transform()->position().y;
    Steps(game, 5);
    EXPECT_EQ(lamp->transform()->position().y, y);
    EXPECT_EQ(lamp->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({0, y})->gameObject(), lamp) << "still there, now static";
}

}  // namespace
