// Particle systems described in scene files: every module reads, a bare system plays with readable defaults,
// bad values are logged with their field and leave the default, and clones copy every setting.
#include "FxTestUtil.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"

using namespace fxtest;

namespace {

// Values appear here in their different written forms: a single number, a [min, max] pair, a
// min/max object, and a curve with a multiplier. The curve's keys are listed out of order on
// purpose of the sorting check. The trigger names its collider by the id of the Zone object, and
// Plain carries a system with no settings.
const char* kScene = R"({ "objects": [
  { "id": 5, "name": "Zone", "position": [0, 2, 0],
    "components": [ { "type": "BoxCollider", "size": [2, 1], "isTrigger": true } ] },
  { "id": 6, "name": "Sparkles", "components": [
    { "type": "ParticleSystem",
      "main": { "duration": 2, "looping": false, "startDelay": 0.5, "startLifetime": [0.5, 1],
                "startSpeed": {"curve": [[1, 3], [0, 1]], "multiplier": 2}, "startSize": 0.3,
                "startRotation": {"min": -30, "max": 30}, "startColor": {"min": "#FFE066", "max": "#FFFFFF"},
                "gravityModifier": 0.5, "simulationSpace": "World", "useUnscaledTime": true, "playOnAwake": false,
                "maxParticles": 50, "stopAction": "Callback" },
      "emission": { "rateOverTime": 0, "rateOverDistance": 4,
                    "bursts": [ { "time": 0.25, "count": [2, 4], "cycles": 3, "interval": 0.2 } ] },
      "shape": { "shapeType": "Circle", "radius": 0.2, "radiusThickness": 0, "arc": 180, "position": [0, 1, 0],
                 "rotation": 45 },
      "velocityOverLifetime": { "enabled": true, "y": 1, "space": "World" },
      "colorOverLifetime": { "enabled": true, "color": {"gradient": [[0, "#FFFFFF"], [1, "#FFFFFF00"]]} },
      "sizeOverLifetime": { "enabled": true, "size": {"curve": [[0, 1], [1, 0]]} },
      "rotationOverLifetime": { "enabled": true, "angularVelocity": 90 },
      "trigger": { "enabled": true, "colliders": [5], "enter": "Kill", "exit": "Callback" },
      "textureSheetAnimation": { "enabled": true, "mode": "Sprites", "sprites": ["FxTest_A", "FxTest_B"],
                                 "startFrame": [0, 2] } },
    { "type": "ParticleSystemRenderer", "sprite": "FxTest_A", "blendMode": "Additive", "sortingLayer": "Foreground",
      "sortingOrder": 7 } ] },
  { "id": 7, "name": "Plain", "components": [ { "type": "ParticleSystem" } ] }
] })";

// Each entry is wrong in its own way: a word for a number, an object of unknown shape for a
// colour, a zero duration, an unknown enum name, three numbers where a pair is the most, and a
// field that does not exist.
const char* kBroken = R"({ "objects": [
  { "id": 8, "name": "Broken", "components": [
    { "type": "ParticleSystem", "main": { "startSpeed": "fast", "startColor": {"hue": 3}, "duration": 0 },
      "shape": { "shapeType": "Hexagon" }, "emission": { "bursts": [ { "count": [1, 2, 3] } ], "rate": 5 } } ] }
] })";

class ParticleFileTest : public FxTest {
protected:
    // The scene refers to sprites by name, so both must exist before a test loads it.
    void SetUp() override {
        FxTest::SetUp();
        Sprite::Create("FxTest_A", std::make_shared<Image>(4, 4, Color32{255, 0, 0, 255}));
        Sprite::Create("FxTest_B", std::make_shared<Image>(4, 4, Color32{0, 0, 255, 255}));
    }
};

TEST_F(ParticleFileTest, EveryModuleReadsFromTheFile) {
    // Capturing starts before the load, so the check for warnings further down covers reading the
    // file as well as the first step.
    LogCapture logs;
    game->LoadSceneFromText("Fx", kScene);
    game->Step();
    auto* ps = game->FindObject("Sparkles")->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    const MainModule& m = ps->main;
    EXPECT_EQ(m.duration, 2);
    EXPECT_FALSE(m.looping);
    EXPECT_EQ(m.startDelay, MinMaxCurve(0.5f));
    EXPECT_EQ(m.startLifetime, MinMaxCurve(0.5f, 1));
    // The file lists the key at time 1 before the key at time 0; the expected curve has them in
    // time order.
    EXPECT_EQ(m.startSpeed, MinMaxCurve(2, ParticleCurve({{0, 1}, {1, 3}}))) << "keys sorted by time";
    // Halfway between the keys 1 and 3 the curve is 2, and the multiplier of 2 makes it 4.
    EXPECT_FLOAT_EQ(m.startSpeed.Evaluate(0.5f), 4);
    EXPECT_EQ(m.startRotation, MinMaxCurve(-30, 30));
    Color lo;
    Color::FromHex("FFE066", lo);
    // A min/max colour keeps both ends, so it equals a gradient built from the two colours and not
    // a blend of them.
    EXPECT_EQ(m.startColor, MinMaxGradient(lo, Color::white()));
    EXPECT_EQ(m.gravityModifier, 0.5f);
    EXPECT_EQ(m.simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_TRUE(m.useUnscaledTime);
    EXPECT_FALSE(m.playOnAwake);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(m.maxParticles, 50);
    EXPECT_EQ(m.stopAction, ParticleSystemStopAction::Callback);

    EXPECT_EQ(ps->emission.rateOverDistance, MinMaxCurve(4));
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].count, MinMaxCurve(2, 4));
    EXPECT_EQ(ps->emission.bursts[0].cycles, 3);
    EXPECT_FLOAT_EQ(ps->emission.bursts[0].interval, 0.2f);
    EXPECT_EQ(ps->shape.shapeType, ParticleSystemShapeType::Circle);
    EXPECT_EQ(ps->shape.arc, 180);
    EXPECT_EQ(ps->shape.position, (Vector3{0, 1, 0}));
    EXPECT_EQ(ps->shape.rotation, 45);
    EXPECT_EQ(ps->velocityOverLifetime.space, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(ps->velocityOverLifetime.y, MinMaxCurve(1));
    // Both keys are white and only alpha falls from 1 to 0, so halfway only the alpha has changed.
    EXPECT_EQ(ps->colorOverLifetime.color.Evaluate(0.5f), Color(1, 1, 1, 0.5f));
    // The size falls in a straight line from 1 to 0, so a quarter of the way leaves 0.75.
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.size.Evaluate(0.25f), 0.75f);
    EXPECT_EQ(ps->rotationOverLifetime.angularVelocity, MinMaxCurve(90));
    EXPECT_TRUE(ps->trigger.enabled);
    // The id 5 from the file has become a pointer to the collider on Zone.
    EXPECT_EQ(ps->trigger.GetCollider(0), game->FindObject("Zone")->GetComponent<BoxCollider>());
    EXPECT_EQ(ps->trigger.enter, ParticleSystemOverlapAction::Kill);
    EXPECT_EQ(ps->trigger.exit, ParticleSystemOverlapAction::Callback);
    // In Sprites mode the count comes from the two listed sprites; no tile counts are given in the
    // file.
    EXPECT_EQ(ps->textureSheetAnimation.frameCount(), 2);
    EXPECT_EQ(ps->textureSheetAnimation.sprites[1], Sprite::Find("FxTest_B"));

    auto* r = ps->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(r, nullptr);
    // A system without a listed renderer gets one by itself, as the Plain object shows, so a
    // listed one must not lead to a second.
    EXPECT_EQ(ps->GetComponents<ParticleSystemRenderer>().size(), 1u) << "the listed renderer, none added";
    EXPECT_EQ(r->sprite, Sprite::Find("FxTest_A"));
    EXPECT_EQ(r->blendMode, ParticleBlendMode::Additive);
    EXPECT_EQ(r->sortingLayerName(), "Foreground");
    EXPECT_EQ(r->sortingOrder, 7);
    // Levels are ordered by severity, so this allows plain messages and fails on a warning or
    // anything worse, showing its text.
    for (const LogRecord& rec : logs.Records()) EXPECT_LT(rec.level, LogLevel::Warning) << rec.text;

    // A clone copies every setting; the zone outside the copied tree stays the same zone.
    ParticleSystem* copy = Instantiate(ps);
    EXPECT_EQ(copy->main.startSpeed, ps->main.startSpeed);
    EXPECT_EQ(copy->main.startColor, ps->main.startColor);
    EXPECT_EQ(copy->emission.bursts[0].count, ps->emission.bursts[0].count);
    // Compares pointers: the clone refers to the very same collider, not to a copy of it.
    EXPECT_EQ(copy->trigger.GetCollider(0), ps->trigger.GetCollider(0));
    EXPECT_EQ(copy->textureSheetAnimation.sprites, ps->textureSheetAnimation.sprites);
    EXPECT_EQ(copy->GetComponent<ParticleSystemRenderer>()->sortingOrder, 7);
}

TEST_F(ParticleFileTest, ABareSystemPlaysWithReadableDefaults) {
    game->LoadSceneFromText("Fx", kScene);
    // Advances one frame of the game's own default length before the measured second, which is one
    // reason the count below has a tolerance of 1.
    game->Step();
    auto* ps = game->FindObject("Plain")->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_NE(ps->GetComponent<ParticleSystemRenderer>(), nullptr) << "a renderer comes with it";
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    StepSeconds(1);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    for (const Particle& p : ps->particles()) EXPECT_GE(p.velocity.y, 0) << "a cone pointing up";
    // The front particle is the oldest. At 2 units a second it would rise nearly 2 units; 1.5
    // leaves room for its lean within the cone and for a birth slightly after the start.
    EXPECT_GT(ps->particles().front().position.y, 1.5f) << "2 units a second";
}

TEST_F(ParticleFileTest, BadValuesAreLoggedWithTheirFieldAndKeepTheDefault) {
    LogCapture logs;
    game->LoadSceneFromText("Broken", kBroken);
    game->Step();
    auto* ps = game->FindObject("Broken")->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // The quotes around rate belong to the searched text, so a message about a longer name such as
    // rateOverTime does not satisfy it.
    for (const char* what : {"startSpeed", "startColor", "Hexagon", "count", "\"rate\"", "duration"})
        EXPECT_TRUE(logs.Contains(what)) << what;
    EXPECT_TRUE(logs.Contains("Broken"));
    // From here on the values are the defaults: a speed of 2, white, a cone and a count of 30.
    EXPECT_EQ(ps->main.startSpeed, MinMaxCurve(2));
    EXPECT_EQ(ps->main.startColor, MinMaxGradient(Color::white()));
    EXPECT_EQ(ps->shape.shapeType, ParticleSystemShapeType::Cone);
    // The burst itself survives its bad count. The check is fatal because the next line reads
    // element 0.
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].count, MinMaxCurve(30));
    // Half a second of play shows that the zero duration neither stops the cycle nor blocks
    // emission.
    StepSeconds(0.5);
    EXPECT_TRUE(ps->isPlaying()) << "a duration of 0 plays as the shortest cycle, it does not stall";
    EXPECT_GT(ps->particleCount(), 0);
}

}  // namespace
