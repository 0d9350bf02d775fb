// Particle systems over time: emission, bursts, stopping, children, stop actions, over-lifetime values,
// simulation spaces and the trigger module.
#include <cmath>
#include <set>

#include "FxTestUtil.h"
#include "engine/app/Time.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleShape.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"

using namespace fxtest;

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own, apart from the
// parameterised fixtures below.
class ParticleSystemTest : public FxTest {};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountsAtTheirTimes) {
    ParticleSystem* ps = MakeSystem("Bursts", [](ParticleSystem& s) {
        s.main.duration = 1;
        s.main.looping = true;
        // The values of a burst are its time, count, number of repeats and interval. The second
        // one emits 3 particles at 0.5, 0.6 and 0.7 s, so a cycle gives 5 + 9 = 14.
        s.emission.bursts = {{0, 5, 1, 0.01f}, {0.5f, 3, 3, 0.1f}};
    });
    EXPECT_EQ(ps->particleCount(), 0) << "nothing before the first step";
    // Count expected at the end of a step that ended at `t` (bursts fall in [start, end) of a step).
    auto expected = [](double t) {
        int n = 0;
        // Two cycles are enough, because the 100 steps end at 1.5625 s. The particles live 10 s,
        // so none dies and the count is a running total.
        for (int cycle = 0; cycle < 2; ++cycle) {
            double base = cycle * 1.0;
            // Strictly less: a burst that falls exactly on the end of a step belongs to the next
            // one. The burst at 0.5 s is missing after step 32, which ends there, and present
            // after step 33.
            if (base < t) n += 5;
            for (int k = 0; k < 3; ++k)
                if (base + 0.5 + 0.1f * k < t) n += 3;
        }
        return n;
    };
    for (int step = 1; step <= 100; ++step) {
        Step();
        double t = step * kDt;
        ASSERT_EQ(ps->particleCount(), expected(t)) << "at " << t << " s";
    }
    // The first cycle gave 14, and the second has given 5 at 1.0 s and 3 at 1.5 s: 22 in all.
    EXPECT_EQ(ps->particleCount(), 19 + 3) << "the second cycle repeats the bursts";
}

TEST_F(ParticleSystemTest, RateOverTimeAddsUpAcrossSteps) {
    // A rate of 10 gives 10 / 64 = 0.15625 particles a step, so the fraction has to carry over
    // from step to step; rounding each step would give 0.
    ParticleSystem* ps = MakeSystem("Rate", [](ParticleSystem& s) { s.emission.rateOverTime = 10; });
    StepSeconds(1);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->emission.enabled = false;
    StepSeconds(1);
    EXPECT_EQ(ps->particleCount(), 10) << "emission off: nothing more, the live ones stay";
    EXPECT_TRUE(ps->isEmitting()) << "still emitting as far as playing goes";
}

// One way of stopping, and whether the particles alive at that moment should live on.
struct StopCase {
    ParticleSystemStopBehavior behavior;
    bool particlesStay;
};

// Runs the test body once for each StopCase listed in the instantiation below.
class StopTest : public FxTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StoppingEndsEmissionAndKeepsOrClearsTheLiveParticles) {
    ParticleSystem* ps = MakeSystem("Stopping", [](ParticleSystem& s) {
        s.emission.rateOverTime = 32;
        s.main.startLifetime = 1;
    });
    StepSeconds(0.5);
    int before = ps->particleCount();
    // 32 a second for half a second; with a lifetime of 1 s none has died yet, so the count equals
    // the number born.
    ASSERT_EQ(before, 16);
    ps->Stop(true, GetParam().behavior);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    if (!GetParam().particlesStay) {
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_FALSE(ps->IsAlive());
        StepSeconds(0.5);
        EXPECT_EQ(ps->particleCount(), 0);
        // With clear there is nothing left to watch die, so the rest applies only to the case that
        // keeps its particles.
        return;
    }
    EXPECT_EQ(ps->particleCount(), before);
    EXPECT_TRUE(ps->IsAlive());
    // Not playing and stopped are different states: isStopped waits for the last live particle, as
    // the check after the second wait shows.
    EXPECT_FALSE(ps->isStopped());
    int last = before;
    // 40 steps are 0.625 s, which brings the time since the start to 1.125 s. The first particles
    // have passed their 1 s by then, while those born just before the stop at 0.5 s last until
    // about 1.5 s.
    for (int i = 0; i < 40; ++i) {
        Step();
        EXPECT_LE(ps->particleCount(), last) << "no new particles after the stop";
        last = ps->particleCount();
    }
    EXPECT_GT(ps->particleCount(), 0) << "the youngest still live";
    // Now 1.625 s have passed, later than the end of the last one.
    StepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    StepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 16) << "plays again from the start";
}

INSTANTIATE_TEST_SUITE_P(Behaviors, StopTest,
                         ::testing::Values(StopCase{ParticleSystemStopBehavior::StopEmitting, true},
                                           StopCase{ParticleSystemStopBehavior::StopEmittingAndClear, false}));

TEST_F(ParticleSystemTest, NonLoopingSystemStopsPlayingWhenItsLastParticleDies) {
    ParticleSystem* ps = MakeSystem("Once", [](ParticleSystem& s) {
        s.main.duration = 0.25f;
        s.main.looping = false;
        s.main.startLifetime = 0.5f;
        s.emission.bursts = {{0, 4}};
    });
    // At 0.375 s the system lies between the end of its 0.25 s duration and the death of its
    // particles at 0.5 s, so it still plays but no longer emits.
    StepSeconds(0.375);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting()) << "past its duration";
    EXPECT_EQ(ps->particleCount(), 4);
    // At 0.625 s the particles are gone, and playing has ended without a call to Stop.
    StepSeconds(0.25);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Step();
    EXPECT_EQ(ps->particleCount(), 4) << "Play after the end plays the burst again";
}

TEST_F(ParticleSystemTest, StartDelayHoldsEmissionBack) {
    ParticleSystem* ps = MakeSystem("Late", [](ParticleSystem& s) {
        s.main.startDelay = 0.5f;
        s.emission.bursts = {{0, 2}};
    });
    StepSeconds(0.25);
    EXPECT_EQ(ps->particleCount(), 0);
    // The delay counts as playing, so isPlaying alone does not tell whether particles are due.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    StepSeconds(0.25);
    // The delay has just run out after 0.5 s. The burst at time 0 falls in the step that begins
    // there, so one more step is needed.
    Step();
    EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleSystemTest, PrewarmStartsAsIfACycleHadRun) {
    ParticleSystem* ps = MakeSystem("Warm", [](ParticleSystem& s) {
        s.main.duration = 1;
        s.main.prewarm = true;
        s.main.startLifetime = 2;
        s.emission.rateOverTime = 10;
    });
    // Waking the system inside MakeSystem already ran the whole cycle: 1 s at 10 a second. No
    // frame has been stepped yet.
    EXPECT_EQ(ps->particleCount(), 10) << "before the first step";
    float oldest = 0;
    for (const Particle& p : ps->particles()) oldest = std::max(oldest, p.normalizedAge());
    // The oldest was born early in the simulated second, so it is nearly 1 s into its 2 s
    // lifetime, an age just under 0.5. Particles all born at the end would show about 0.
    EXPECT_GT(oldest, 0.4f) << "of all ages, not all new";
    EXPECT_NEAR(ps->time(), 0, 1e-3f) << "at the start of a cycle";
}

TEST_F(ParticleSystemTest, ScaledSystemsStopAtTimeScaleZeroUnscaledOnesGoOn) {
    auto setup = [](bool unscaled) {
        // The returned function captures by value, because it runs inside MakeSystem after the
        // outer function has returned and its parameter is gone.
        return [unscaled](ParticleSystem& s) {
            s.emission.rateOverTime = 16;
            s.main.useUnscaledTime = unscaled;
        };
    };
    ParticleSystem* scaled = MakeSystem("Scaled", setup(false));
    ParticleSystem* unscaled = MakeSystem("Unscaled", setup(true));
    Time::SetTimeScale(0);
    StepSeconds(1);
    // The scale is set through a static call, so it goes back to 1 as soon as the measured second
    // is over.
    Time::SetTimeScale(1);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_EQ(unscaled->particleCount(), 16);
}

// Each shape's particles start and head where ShapeModule says, over many draws.
TEST_F(ParticleSystemTest, ShapesPlaceAndAimTheirParticles) {
    struct Case {
        ParticleSystemShapeType type;
        // Judges one sample by its position and its direction.
        std::function<bool(Vector3 pos, Vector3 dir)> ok;
    };
    const float r = 2, angle = 30;
    auto up = [](Vector3 d) { return std::fabs(d.x) < 1e-5f && std::fabs(d.y - 1) < 1e-5f; };
    std::vector<Case> cases = {
        {ParticleSystemShapeType::Point, [](Vector3 p, Vector3 d) { return p == Vector3{} && std::fabs(d.magnitude() - 1) < 1e-4f; }},
        {ParticleSystemShapeType::Circle,
         [&](Vector3 p, Vector3 d) {
             // Particles must head away from the centre. Very close to the centre that direction
             // has no meaning, so there only the distance is checked.
             return p.magnitude() <= r + 1e-4f && (p.magnitude() < 1e-4f || Vector3::Dot(p.normalized(), d) > 0.999f);
         }},
        {ParticleSystemShapeType::Cone,
         [&](Vector3 p, Vector3 d) {
             // The lean is measured from straight up and grows with the distance from the middle:
             // with radius 2 and angle 30, a particle at x 1 leans 15 degrees and one at the rim
             // leans 30.
             float lean = std::atan2(d.x, d.y) * Mathf::Rad2Deg;
             return p.y == 0 && std::fabs(p.x) <= r && std::fabs(lean - angle * p.x / r) < 1e-3f;
         }},
        {ParticleSystemShapeType::Box,
         [&](Vector3 p, Vector3 d) { return std::fabs(p.x) <= 1.5f && std::fabs(p.y) <= 0.5f && up(d); }},
        {ParticleSystemShapeType::Edge, [&](Vector3 p, Vector3 d) { return p.y == 0 && std::fabs(p.x) <= r && up(d); }},
    };
    for (const Case& c : cases) {
        ShapeModule shape;
        shape.shapeType = c.type;
        shape.radius = r;
        shape.angle = angle;
        shape.boxSize = {3, 1, 0};
        // The limits start reversed, so the first sample sets both.
        float minX = 1e9f, maxX = -1e9f;
        for (int i = 0; i < 200; ++i) {
            ShapeSample s = SampleParticleShape(shape);
            ASSERT_TRUE(c.ok(s.position, s.direction))
                << EnumName(c.type) << " at (" << s.position.x << ", " << s.position.y << ") going (" << s.direction.x
                << ", " << s.direction.y << ")";
            minX = std::min(minX, s.position.x);
            maxX = std::max(maxX, s.position.x);
        }
        // A sampler that returned one spot would pass the checks above, so the samples must also
        // spread wider than 2 units; the shapes allow 3 or 4. A point has no width and is left
        // out.
        if (c.type != ParticleSystemShapeType::Point) {
            EXPECT_GT(maxX - minX, r) << EnumName(c.type) << " spreads out";
        }
    }
    ShapeModule turned;
    turned.shapeType = ParticleSystemShapeType::Edge;
    // A radius of 0 shrinks the edge to one spot, which takes chance out of the checks.
    turned.radius = 0;
    turned.rotation = 90;
    turned.position = {0, 1, 0};
    ShapeSample s = SampleParticleShape(turned);
    EXPECT_NEAR(s.direction.x, -1, 1e-5f) << "turned a quarter counter-clockwise";
    // The offset (0, 1) is added after the turn. Had it been turned too, it would be (-1, 0) and y
    // would be 0.
    EXPECT_NEAR(s.position.y, 1, 1e-5f);
}

TEST_F(ParticleSystemTest, AliveWithChildrenAndPlayAndStopReachThem) {
    auto once = [](float lifetime) {
        return [lifetime](ParticleSystem& s) {
            s.main.duration = 0.125f;
            s.main.looping = false;
            s.main.startLifetime = lifetime;
            // A lifetime of 0 marks the system that is to emit nothing, so it gets no burst.
            if (lifetime > 0) s.emission.bursts = {{0, 3}};
        };
    };
    ParticleSystem* parent = MakeSystem("Parent", once(0));
    ParticleSystem* child = MakeSystem("Child", once(1), {}, parent->transform());
    // At 0.25 s both cycles of 0.125 s are over, while the child's particles live until 1 s. This
    // sets the parent's own state apart from that of its whole tree.
    StepSeconds(0.25);
    EXPECT_FALSE(parent->IsAlive(false)) << "the parent emitted nothing and its cycle is over";
    EXPECT_TRUE(parent->IsAlive(true)) << "its child's particles still live";
    EXPECT_TRUE(child->IsAlive());
    StepSeconds(1);
    EXPECT_FALSE(parent->IsAlive(true));

    // The argument asks for the children as well; Play(false) further down leaves them out.
    parent->Play(true);
    EXPECT_TRUE(child->isPlaying());
    Step();
    EXPECT_EQ(child->particleCount(), 3);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);
    // Clearing took the child's particles along, so nothing in the tree is alive even though no
    // time has passed.
    EXPECT_FALSE(parent->IsAlive(true));

    parent->Play(false);
    EXPECT_FALSE(child->isPlaying()) << "without children only the parent plays";
    child->gameObject()->SetActive(false);
    child->Play();
    EXPECT_FALSE(child->isPlaying()) << "an inactive system does not play";
}

TEST_F(ParticleSystemTest, StopCallbackArrivesOncePerPlay) {
    ParticleSystem* ps = MakeSystem("Done", [](ParticleSystem& s) {
        s.main.duration = 0.25f;
        s.main.looping = false;
        s.main.startLifetime = 0.5f;
        s.main.stopAction = ParticleSystemStopAction::Callback;
        s.emission.bursts = {{0, 3}};
    });
    auto* probe = ps->gameObject()->AddComponent<ParticleProbe>();
    // Emission ended at 0.25 s but the particles last until 0.5 s, and the callback waits for
    // them.
    StepSeconds(0.375);
    EXPECT_EQ(probe->stopped, 0) << "particles still live";
    StepSeconds(1);
    EXPECT_EQ(probe->stopped, 1);

    ps->Play();
    StepSeconds(0.125);
    ps->Restart();  // stop and play in one call: not a stop
    StepSeconds(0.125);
    // Still 1: only 0.25 s have passed since Play, and neither the restart nor the new run has
    // ended in a stop.
    EXPECT_EQ(probe->stopped, 1);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    Step();
    EXPECT_EQ(probe->stopped, 2) << "stopped with clear: at the next step";
    // A second without playing must add no callback either, so the last check covers both this
    // wait and the extra Stop.
    StepSeconds(1);
    ps->Stop();
    Step();
    EXPECT_EQ(probe->stopped, 2) << "stopping a stopped system is no new stop";
}

TEST_F(ParticleSystemTest, StopActionsDisableOrDestroyTheObject) {
    auto setup = [](ParticleSystemStopAction a) {
        return [a](ParticleSystem& s) {
            s.main.duration = 0.125f;
            s.main.looping = false;
            s.main.startLifetime = 0.25f;
            s.main.stopAction = a;
            s.emission.bursts = {{0, 1}};
        };
    };
    ParticleSystem* off = MakeSystem("Off", setup(ParticleSystemStopAction::Disable));
    // A Ref turns false once its object is destroyed, which a plain pointer could not show. The
    // system called Off is only switched off, so its plain pointer stays usable.
    Ref<GameObject> gone = MakeSystem("Gone", setup(ParticleSystemStopAction::Destroy))->gameObject();
    Ref<GameObject> kept = MakeSystem("Kept", setup(ParticleSystemStopAction::None))->gameObject();
    // The cycle has ended at 0.125 s but the particle lives until 0.25 s, so no action may have
    // run yet. The next wait ends at 0.375 s, past both.
    StepSeconds(0.125);
    EXPECT_TRUE(off->gameObject()->activeSelf());
    EXPECT_TRUE(gone);
    StepSeconds(0.25);
    EXPECT_FALSE(off->gameObject()->activeSelf());
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept && kept->activeSelf());
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheParticlesAge) {
    ParticleSystem* ps = MakeSystem("Fade", [](ParticleSystem& s) {
        s.main.startLifetime = 1;
        s.main.startSize = 2;
        s.main.startColor = Color(0.5f, 1, 1, 1);
        s.colorOverLifetime.enabled = true;
        // The gradient multiplies the start colour. At half the age it gives (1, 0.5, 0.5, 0.5),
        // and times (0.5, 1, 1, 1) that is 0.5 in all four channels.
        s.colorOverLifetime.color = Gradient({{0, Color::white()}, {1, Color(1, 0, 0, 0)}});
        s.sizeOverLifetime.enabled = true;
        // The curve likewise scales the start size of 2: 1 at half the age and 0.5 at three
        // quarters.
        s.sizeOverLifetime.size = MinMaxCurve(1, ParticleCurve::Linear(1, 0));
    });
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    struct At {
        double seconds;
        Color color;
        float size;
    };
    // The seconds are waits that add up, so the second entry is checked at an age of 0.75 and the
    // order of the entries matters.
    for (At at : {At{0.5, {0.5f, 0.5f, 0.5f, 0.5f}, 1.0f}, At{0.25, {0.5f, 0.25f, 0.25f, 0.25f}, 0.5f}}) {
        StepSeconds(at.seconds);
        const Particle& p = ps->particles().at(0);
        Color c = ps->GetCurrentColor(p);
        EXPECT_NEAR(c.r, at.color.r, 0.01f);
        EXPECT_NEAR(c.g, at.color.g, 0.01f);
        EXPECT_NEAR(c.b, at.color.b, 0.01f);
        EXPECT_NEAR(c.a, at.color.a, 0.01f);
        EXPECT_NEAR(ps->GetCurrentSize(p), at.size, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterWorldOnesStay) {
    auto setup = [](ParticleSystemSimulationSpace space) {
        return [space](ParticleSystem& s) {
            s.main.simulationSpace = space;
            s.shape.enabled = true;
            s.shape.shapeType = ParticleSystemShapeType::Point;
            s.shape.position = {1, 0, 0};
        };
    };
    ParticleSystem* local = MakeSystem("Local", setup(ParticleSystemSimulationSpace::Local));
    ParticleSystem* world = MakeSystem("World", setup(ParticleSystemSimulationSpace::World));
    // Both particles are born at (1, 0) while the emitters still stand at the origin; only then do
    // the emitters move and turn.
    local->Emit(1);
    world->Emit(1);
    for (ParticleSystem* ps : {local, world}) {
        ps->transform()->SetPosition({3, 1, 0});
        ps->transform()->SetEulerAngles({0, 0, 90});
    }
    Step();
    Vector3 l = local->WorldPosition(local->particles().at(0));
    Vector3 w = world->WorldPosition(world->particles().at(0));
    EXPECT_NEAR(l.x, 3, 1e-4f);
    // The quarter turn takes the offset (1, 0) to (0, 1), and adding the new position (3, 1) gives
    // (3, 2).
    EXPECT_NEAR(l.y, 2, 1e-4f) << "carried and turned with the emitter";
    EXPECT_NEAR(w.x, 1, 1e-4f);
    EXPECT_NEAR(w.y, 0, 1e-4f) << "left where it was born";
}

TEST_F(ParticleSystemTest, RateOverDistanceLaysParticlesAlongTheEmittersPath) {
    ParticleSystem* ps = MakeSystem("Trail", [](ParticleSystem& s) {
        s.main.simulationSpace = ParticleSystemSimulationSpace::World;
        s.emission.rateOverDistance = 8;
    });
    // A first step at the starting place, so that the path is measured from x 0.
    Step();
    for (int i = 1; i <= 20; ++i) {
        // Each move of 0.25 units is worth 2 particles, and 20 moves make 40. Spread along the
        // move they lie 0.125 apart; placed at the frame's end position they would come in pairs
        // on one spot.
        ps->transform()->SetPosition({0.25f * float(i), 0, 0});
        Step();
    }
    ASSERT_EQ(ps->particleCount(), 40) << "8 a unit over 5 units";
    float lastX = 0;
    for (const Particle& p : ps->particles()) {
        EXPECT_GT(p.position.x, lastX - 1e-4f) << "oldest first, along the way";
        // Starting from 0, the first particle is expected at 0.125 and not at the starting place
        // itself.
        EXPECT_NEAR(p.position.x - lastX, 0.125f, 1e-3f) << "evenly spaced, not clumped per frame";
        lastX = p.position.x;
    }
    EXPECT_NEAR(lastX, 5, 1e-4f);
    StepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 40) << "a still emitter lays nothing";
}

TEST_F(ParticleSystemTest, GravityAndVelocityOverLifetimeMoveParticles) {
    ParticleSystem* ps = MakeSystem("Fall", [](ParticleSystem& s) {
        s.main.gravityModifier = 0.5f;
        s.velocityOverLifetime.enabled = true;
        s.velocityOverLifetime.x = 2;
    });
    ps->Emit(1);
    StepSeconds(1);
    const Particle& p = ps->particles().at(0);
    EXPECT_NEAR(p.position.x, 2, 1e-3f);
    // Half of the gravity of 9.81 acting for 1 s.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
    // The fall is about half of 4.9, or 2.45 units; the bound leaves room for the error of moving
    // in steps.
    EXPECT_LT(p.position.y, -2.0f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [&] {
        Random::InitState(42);
        ParticleSystem* ps = MakeSystem("Random", [](ParticleSystem& s) {
            s.main.startSpeed = MinMaxCurve(1, 3);
            s.main.startSize = MinMaxCurve(0.1f, 0.5f);
            s.main.startColor = MinMaxGradient(Color::red(), Color::blue());
            s.shape.enabled = true;
            s.shape.shapeType = ParticleSystemShapeType::Circle;
            s.emission.rateOverTime = 30;
        });
        StepSeconds(0.5);
        std::vector<Particle> out;
        // Copies the particles out, because the system is destroyed before they are compared.
        ps->GetParticles(out);
        // Left alive, the first system would go on emitting during the second run and could draw
        // from the same random sequence.
        DestroyImmediate(ps->gameObject());
        return out;
    };
    std::vector<Particle> a = run(), b = run();
    ASSERT_EQ(a.size(), 15u);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].startColor, b[i].startColor);
        EXPECT_EQ(a[i].startSize, b[i].startSize);
    }
    // Guards against a run that is repeatable only because all its particles are alike.
    EXPECT_NE(a[0].position, a[1].position);
}

// A trigger zone above an emitter that shoots particles straight up at 2 units a second: they reach the zone
// (y 1.5) about 0.77 s after birth.
enum class TriggerUse { EditInCallback, KillInCallback, KillAction };

// Runs the same scene once for each way of using the trigger.
class TriggerTest : public FxTest, public ::testing::WithParamInterface<TriggerUse> {};

TEST_P(TriggerTest, ParticlesEnteringAColliderAreReportedAndCanBeEditedOrKilled) {
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({0, 2, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    // One unit high and centred on y 2, the zone reaches from 1.5 to 2.5.
    box->SetSize({2, 1});
    box->SetIsTrigger(true);
    TriggerUse use = GetParam();
    ParticleSystem* ps = MakeSystem("Bubbles", [&](ParticleSystem& s) {
        s.main.startSpeed = 2;
        s.main.startLifetime = 3;
        s.emission.rateOverTime = 16;
        s.trigger.enabled = true;
        s.trigger.SetCollider(0, box);
        // A step climbs 2 / 64 = 1/32 unit, so from y 0 the 48th step would land exactly on 1.5,
        // where inside and outside are hard to tell apart.
        s.transform()->SetPosition({0, -0.01f, 0});  // off the zone's edge at whole steps
        // With the Kill action the system removes the particles itself, and Ignore switches off
        // the report on entering. The other two uses keep the default for entering, which calls
        // back.
        if (use == TriggerUse::KillAction) {
            s.trigger.enter = ParticleSystemOverlapAction::Ignore;
            s.trigger.inside = ParticleSystemOverlapAction::Kill;
        }
    });
    auto* probe = ps->gameObject()->AddComponent<ParticleProbe>();
    // The random seed serves as the particle's identity here, because its place in the list can
    // change from step to step.
    std::set<uint32_t> reported;
    int duplicates = 0;
    probe->onTrigger = [&](ParticleSystem& s) {
        std::vector<Particle> entering;
        s.GetTriggerParticles(ParticleSystemTriggerEventType::Enter, entering);
        for (Particle& p : entering) {
            if (!reported.insert(p.randomSeed).second) ++duplicates;
            EXPECT_GE(s.WorldPosition(p).y, 1.5f);
            // Without speed the particle stays just inside the zone. It must not be reported as
            // entering again in later steps, which the duplicate count checks.
            if (use == TriggerUse::EditInCallback) p.velocity = {};
            if (use == TriggerUse::KillInCallback) p.remainingLifetime = 0;
        }
        // The list holds copies, so the edits take effect only when they are written back.
        s.SetTriggerParticles(ParticleSystemTriggerEventType::Enter, entering);
    };
    StepSeconds(0.5);
    EXPECT_EQ(probe->triggers, 0) << "none has reached the zone";
    // 96 steps are 1.5 s, so the run ends 2 s after the start. The lifetime is 3 s, so no particle
    // dies of age.
    for (int i = 0; i < 96; ++i) {
        Step();
        for (const Particle& p : ps->particles()) {
            float y = ps->WorldPosition(p).y;
            // Entering is noticed at the end of a step, so a held particle may lie up to one
            // step's climb, 2 * kDt, above the edge.
            if (use == TriggerUse::EditInCallback)
                ASSERT_LT(y, 1.5f + 2 * kDt) << "stopped where it entered";
            else
                ASSERT_LT(y, 1.5f) << "killed in the step it entered";
        }
    }
    EXPECT_EQ(duplicates, 0) << "each particle enters once";
    if (use == TriggerUse::KillAction) {
        EXPECT_EQ(probe->triggers, 0) << "kills are not reported";
        // Only particles younger than about 0.77 s are left, and 16 a second gives 12 or 13 of
        // them.
        EXPECT_LE(ps->particleCount(), 13);
        return;
    }
    EXPECT_GT(probe->triggers, 0);
    // Particles born in the first 1.2 s or so have reached the zone, about 19 of them, so 15 is a
    // lower bound with room to spare.
    EXPECT_GE(reported.size(), 15u);
    if (use == TriggerUse::KillInCallback) {
        EXPECT_LE(ps->particleCount(), 13);
    } else {
        // 16 a second for 2 s, as holding a particle does not end its life.
        EXPECT_EQ(ps->particleCount(), 32) << "all live, the entered ones held";
    }

    std::vector<Particle> none;
    EXPECT_EQ(ps->GetTriggerParticles(ParticleSystemTriggerEventType::Enter, none), 0) << "only inside the callback";
}

INSTANTIATE_TEST_SUITE_P(Uses, TriggerTest,
                         ::testing::Values(TriggerUse::EditInCallback, TriggerUse::KillInCallback,
                                           TriggerUse::KillAction));

TEST_F(ParticleSystemTest, TriggerReportsExitWhenTheColliderIsSwitchedOff) {
    GameObject* zone = GameObject::Create("Pointer");
    auto* box = zone->AddComponent<BoxCollider>();
    // The zone and the emitter both stand at the origin, so the still particles are born inside
    // it.
    box->SetSize({4, 4});
    box->SetIsTrigger(true);
    ParticleSystem* ps = MakeSystem("Bubbles", [&](ParticleSystem& s) {
        s.trigger.enabled = true;
        s.trigger.SetCollider(0, box);
        s.trigger.enter = ParticleSystemOverlapAction::Callback;
        s.trigger.exit = ParticleSystemOverlapAction::Callback;
    });
    std::vector<std::string> seen;
    auto* probe = ps->gameObject()->AddComponent<ParticleProbe>();
    probe->onTrigger = [&](ParticleSystem& s) {
        std::vector<Particle> list;
        // Notes the kind and the number together, so both particles entering gives Enter2; kinds
        // with nothing to report leave no entry.
        for (auto type : {ParticleSystemTriggerEventType::Enter, ParticleSystemTriggerEventType::Exit})
            if (s.GetTriggerParticles(type, list) > 0) seen.push_back(EnumName(type) + std::to_string(list.size()));
    };
    ps->Emit(2);
    Step();
    // Neither the particles nor the zone moves, so switching the collider off is the only thing
    // that can cause the exit.
    box->SetEnabled(false);
    Step();
    // One step more, to show that the exit is reported once and not again while the collider stays
    // off.
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"Enter2", "Exit2"}));
}

}  // namespace
