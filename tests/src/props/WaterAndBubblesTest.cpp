// Bubbles in the overworld and the bathroom, and the bath mat's drips, in the shipped scenes.
#include <gtest/gtest.h>

#include "PropsTestUtil.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/World.h"
#include "src/core/ObjectPool.h"
#include "src/props/BathroomCarpet.h"
#include "src/props/BubbleManager.h"
#include "src/shell/interaction/MoveableObject.h"

using namespace nookery;
using propstest::Versions;
using propstest::Visit;
using shelltest::House;

namespace {

// Dividing by 255 gives a colour that lies exactly on the 8-bit grid. A channel of 0.5 does not,
// because 0.5 * 255 is 127.5.
engine::Color Byte(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

}  // namespace

TEST(Bubbles, APopPlaysTheLastMatchingColoursToneAndOffGridColoursNone) {
    Visit house("Overworld");
    auto* bubbles = house.Middle("Bubbles")->GetComponent<BubbleManager>();
    ASSERT_NE(bubbles, nullptr);
    // The first and third entries share a colour but not a clip, so the lookup has to show which
    // one wins. The grey entry sits between byte values 127 and 128, so neither neighbour in the
    // cases below may match it.
    bubbles->colours = {{Byte(255, 111, 145), "Bubble_C"}, {Byte(111, 195, 255), "Bubble_D"},
                        {Byte(255, 111, 145), "Bubble_E"}, {{0.5f, 0.5f, 0.5f, 1}, "Bubble_G"}};
    struct Case { engine::Color popped; const char* clip; } cases[] = {
        {Byte(255, 111, 145), "Bubble_E"},  // two equal entries: the later one
        {Byte(111, 195, 255), "Bubble_D"},
        {Byte(128, 128, 128), ""},          // the nearest a bubble gets to the off-grid grey
        {Byte(127, 127, 127), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        EXPECT_EQ(bubbles->ClipFor(c.popped), c.clip);
        House::Audio().ClearCalls();
        bubbles->BubblePop(c.popped);
        // Only the common stem is counted here, so any tone would register. Which tone it should
        // be is settled by the ClipFor check above.
        EXPECT_EQ(House::Started("Bubble_"), *c.clip ? 1 : 0);
        house.game.StepSeconds(0.2);
    }
    EXPECT_TRUE(BubbleManager::OnByteGrid(Byte(12, 34, 56)));
    EXPECT_FALSE(BubbleManager::OnByteGrid({0.5f, 0.5f, 0.5f, 1}));
}

TEST(Bubbles, APressOverSeveralBubblesPopsOneAndAMissPopsNone) {
    Visit house("Overworld");
    auto* bubbles = house.Middle("Bubbles")->GetComponent<BubbleManager>();
    engine::ParticleSystem* ps = bubbles->particles[0].get();
    // Emission is stopped and live bubbles are cleared, so the particle counts below cover just
    // the three placed by hand.
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    engine::Vector3 at{-3, 1, 0};
    std::vector<engine::Particle> three(3);
    // All three bubbles share one spot, so a single press overlaps every one of them. Their ten
    // seconds of life outlast the few frames stepped here, so a drop in the count can only come
    // from a pop.
    for (auto& p : three) {
        p.position = at;
        p.startSize = 0.5f;
        p.startColor = {255, 111, 145, 255};
        p.startLifetime = p.remainingLifetime = 10;
    }
    ps->SetParticles(three);
    House::Audio().ClearCalls();
    // The press is held for three frames and followed by three more after release. The count of 2
    // therefore also shows that holding the pointer down does not pop a second bubble.
    house.input.Press(Visit::ScreenOf(at));
    house.game.StepFrames(3);
    house.input.Release();
    house.game.StepFrames(3);
    EXPECT_EQ(ps->particleCount(), 2) << "one bubble a report";
    EXPECT_EQ(House::Started("Bubble_C"), 1);
    EXPECT_FALSE(bubbles->mouseCollider->enabled()) << "armed for one frame only";

    House::Audio().ClearCalls();
    // This point is seven units to the right of the remaining two bubbles and one above them, so
    // the press touches neither.
    house.input.Press(Visit::ScreenOf({4, 2, 0}));
    house.game.StepFrames(3);
    house.input.Release();
    EXPECT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(House::Started("Bubble_"), 0);
}

TEST(Bubbles, TheBathroomsShampooBubblesPopToo) {
    Visit house("Bathroom");
    auto managers = Versions<BathroomShampooBubbleManager>(house, "ShampooBubbles");
    ASSERT_EQ(managers.size(), 3u) << "one in every copy";
    engine::ParticleSystem* ps = managers[1]->particles[0].get();
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    // The bubble is placed relative to the bathtub, three units above its origin, so the spot
    // follows the room copy wherever the strip puts it.
    engine::Vector3 at = house.Middle("Bathtub")->transform()->position() + engine::Vector3{0, 3, 0};
    engine::Particle p;
    p.position = at;
    p.startColor = {111, 195, 255, 255};
    p.startLifetime = p.remainingLifetime = 10;
    ps->SetParticles({p});
    House::Audio().ClearCalls();
    house.input.Press(Visit::ScreenOf(at));
    house.game.StepFrames(3);
    house.input.Release();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(House::Started("Bubble_D"), 1);
}

TEST(Bubbles, AManagerWithoutEmittersOrPointerColliderLogsAndStaysQuiet) {
    Visit house("Bathroom");
    engine::LogCapture log;
    auto* go = engine::GameObject::Create("LooseBubbles");
    auto* m = go->AddComponent<BathroomShampooBubbleManager>();
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // The emitter is assigned before any frame runs, which leaves the pointer collider as the one
    // missing part that the log has to name.
    m->particles = {ps};
    house.game.StepFrames(3);
    EXPECT_TRUE(log.Contains("mouseCollider"));
    house.input.Tap({640, 360});
    house.game.StepFrames(3);  // a press with nothing to arm does nothing
    // The opposite gap: this manager has no emitters at all and must report that with its own
    // message.
    auto* empty = engine::GameObject::Create("NoBubbles")->AddComponent<BubbleManager>();
    house.game.StepFrames(2);
    EXPECT_TRUE(log.Contains("particles is empty"));
    (void)empty;
}

TEST(BathMat, OneDripPerObjectOnItBackToThePoolWhenItLeavesOrIsGone) {
    Visit house("Bathroom");
    auto* mat = house.Middle("Carpet")->GetComponent<BathroomCarpet>();
    ASSERT_NE(mat, nullptr);
    auto* template_ = mat->waterParticle->GetComponent<WaterParticleFollow>();
    // Pools are looked up by their template, so asking with the mat's own drip template gives the
    // pool the mat uses. Holding it by reference lets the later size checks see it change.
    auto& pool = ObjectPool::GetPool(template_);

    // A real toy put on the mat gets its drip, which follows it.
    size_t lying = mat->particles.size();  // the sunglasses start on it
    EXPECT_EQ(lying, 1u);
    engine::GameObject* toy = house.Middle("ToyWhale");
    house.CarryTo(toy, house.Middle("Carpet")->transform(), {0, 0.6f, 0});
    ASSERT_EQ(mat->particles.size(), lying + 1);
    // Drips are keyed by the instance ID of the object, not of the collider. That is why a second
    // collider of the same toy finds the existing entry.
    ASSERT_TRUE(mat->particles.count(toy->GetInstanceID()));
    WaterParticleFollow* drip = mat->particles.at(toy->GetInstanceID()).get();
    EXPECT_EQ(drip->target.get(), toy->GetComponent<MoveableObject>()->thisCollider->transform());
    house.game.Step();
    // The drip sits at the target's position minus its offset, and needs a frame to get there.
    EXPECT_LT((drip->transform()->position() - (toy->transform()->position() - drip->offset)).magnitude(), 1e-3f);

    // The same object entering again (another collider of it) keeps one drip.
    mat->OnTriggerEnter(toy->GetComponent<MoveableObject>()->thisCollider.get());
    EXPECT_EQ(mat->particles.size(), lying + 1);

    // Leaving the mat returns it once.
    size_t pooled = pool.size();
    mat->OnTriggerExit(toy->GetComponent<MoveableObject>()->thisCollider.get());
    EXPECT_EQ(mat->particles.size(), lying);
    EXPECT_EQ(pool.size(), pooled + 1);
    EXPECT_FALSE(drip->gameObject()->activeSelf());
    // A repeated exit finds no entry and must leave the pool alone. Returning the drip twice would
    // let two later objects share it.
    mat->OnTriggerExit(toy->GetComponent<MoveableObject>()->thisCollider.get());
    EXPECT_EQ(pool.size(), pooled + 1);

    // Food eaten on the mat: its drip does not hang in the air.
    engine::GameObject* food = house.Middle("IceCream");
    mat->OnTriggerEnter(food->GetComponent<MoveableObject>()->thisCollider.get());
    ASSERT_EQ(mat->particles.size(), lying + 1);
    // The drip is fetched while the food is still listed, because the entry is gone once the mat
    // notices the loss.
    WaterParticleFollow* foodDrip = mat->particles.at(food->GetInstanceID()).get();
    engine::Destroy(food);
    // No exit is sent for the food, so the mat has to discover by itself within these frames that
    // the object is gone.
    house.game.StepFrames(3);
    EXPECT_EQ(mat->particles.size(), lying);
    EXPECT_FALSE(foodDrip->gameObject()->activeSelf()) << "back in the pool";
    // The pool held pooled + 1, lent one drip to the food and got it back, so the size matches the
    // one after the toy left.
    EXPECT_EQ(pool.size(), pooled + 1);
}
