// Every character template as the rooms make it: its skeleton, its animator controller and its driver fit
// together, it breathes, breaks idle, dangles while dragged, flails as it falls and lands.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/physics/Collision.h"
#include "engine/testing/Game.h"
#include "src/characters/BunnoSpineRigAnimationController.h"
#include "src/characters/SpineRig.h"
#include "src/characters/SpineRigAnimationController.h"

using namespace nookery;

namespace {

const char* const kCharacters[] = {"Bunno", "Tolla",   "Finnet",  "DJBopple", "Scrimp",
                                   "Moffin", "Snoozle", "Vroomie", "Cratey",   "Petalwing"};

}  // namespace

TEST(CharacterPrefabs, EachCharacterBreathesBreaksIdleDanglesFlailsAndLands) {
    for (const char* name : kCharacters) {
        SCOPED_TRACE(name);
        engine::testing::Game game;
        engine::LogCapture log;
        engine::GameObject* prefab = engine::Resources::LoadPrefab(std::string("Characters/") + name);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* go = engine::Instantiate(prefab);
        auto* rig = go->GetComponent<SpineRig>();
        auto* skeleton = go->GetComponent<engine::Skeleton>();
        ASSERT_TRUE(rig && skeleton && rig->animator && rig->animator->HasController());
        engine::Animator* animator = rig->animator.get();
        // Bunno's room idle is a spin every few minutes; bring it closer.
        if (auto* bunno = go->GetComponent<BunnoSpineRigAnimationController>()) bunno->spinTime = 12;
        game.Step();
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
        for (auto& r : log.Records())
            if (r.level >= engine::LogLevel::Warning) ADD_FAILURE() << r.text;

        for (const char* slot : {"Body", "Head", "ArmLeft", "ArmRight", "Tail", "Hair_front"})
            EXPECT_NE(skeleton->FindSlot(slot), nullptr) << slot;
        EXPECT_NE(skeleton->FindBone("Head"), nullptr);
        EXPECT_EQ(skeleton->FindSlot("Head")->sortingOrder, skeleton->FindSlot("Body")->sortingOrder + 1);

        // Breathing: the body swells and settles while idle.
        engine::Transform* body = skeleton->FindBone("Body");
        std::set<float> heights;
        for (int i = 0; i < 12; ++i) {
            game.StepSeconds(0.25);
            heights.insert(std::round(body->localScale().y * 100) / 100);
        }
        EXPECT_TRUE(animator->IsInState("Idle")) << animator->CurrentStateName();
        EXPECT_GE(heights.size(), 3u) << "the body breathes";

        // Idle breakers (or the character's own loop) play within the first half minute.
        std::set<std::string> states;
        for (int i = 0; i < 60 * 30 && states.size() < 2; ++i) {
            game.Step();
            states.insert(animator->CurrentStateName());
        }
        EXPECT_GE(states.size(), 2u) << "something besides Idle played";

        // Dragged, thrown, landed.
        rig->Interact();
        game.StepSeconds(0.3);
        EXPECT_TRUE(animator->IsInState("Dragging")) << animator->CurrentStateName();
        rig->EndInteract();
        game.StepSeconds(0.3);
        EXPECT_TRUE(animator->IsInState("Falling")) << animator->CurrentStateName();
        rig->OnCollisionEnter(engine::Collision{});
        game.Step();
        game.Step();
        EXPECT_TRUE(animator->IsInState("Land")) << animator->CurrentStateName();
        game.StepSeconds(0.6);
        EXPECT_FALSE(animator->IsInState("Falling"));
    }
}

// Bunno's clips carry the start and complete behaviours like everyone's; finishing one is no error.
TEST(CharacterPrefabs, BunnoFinishesAClipWithoutComplaint) {
    engine::testing::Game game;
    engine::LogCapture log;
    engine::GameObject* go = engine::Instantiate(engine::Resources::LoadPrefab("Characters/Bunno"));
    auto* rig = go->GetComponent<SpineRig>();
    ASSERT_TRUE(rig && rig->animator && rig->animator->HasController());
    game.Step();
    rig->animator->SetTrigger("Spin");
    game.StepSeconds(0.3);
    ASSERT_TRUE(rig->animator->IsInState("Spin")) << rig->animator->CurrentStateName();
    game.StepSeconds(1.5);
    EXPECT_TRUE(rig->animator->IsInState("Idle")) << rig->animator->CurrentStateName();
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_FALSE(log.Contains("No Handler found"));
}
