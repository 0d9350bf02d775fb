/*
 * Checks what Instantiate copies for an object tree, for a single component and for a data asset.
 * The sources get recognisable field values, and the copies are compared with them through the
 * fields and the shared journal of lifecycle calls. References within the copied tree must point
 * at the copies, while references leading out of it stay as they were.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/base/Log.h"
#include "engine/testing/Game.h"

using namespace engine;
using coretest::Recorder;

TEST(Clone, NamesRootAndCopiesFieldsAndRemapsInsideReferences) {
    engine::testing::Game game;
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Room");
    GameObject* child = GameObject::Create("Lamp", root->transform());
    child->transform()->SetLocalPosition({2, 3, 0});
    auto* a = root->AddComponent<Recorder>();
    auto* b = child->AddComponent<coretest::SpecialRecorder>();
    a->label = "a";
    a->counter = 7;
    a->runtimeOnly = 99;
    a->partner = b;          // inside the tree: remapped
    a->target = outside;     // outside: kept
    a->numbers = {1, 2};
    b->extra = 2.5f;
    b->partner = a;
    root->tag = "Room";
    // Lets the originals start first, so their journal entries come before those of the copy.
    game.Step();

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Room(Clone)");
    Transform* lamp = copy->transform()->Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->localPosition(), (Vector3{2, 3, 0}));
    auto* ca = copy->GetComponent<Recorder>();
    auto* cb = lamp->GetComponent<coretest::SpecialRecorder>();
    ASSERT_TRUE(ca && cb);
    EXPECT_NE(ca, a);
    EXPECT_EQ(ca->counter, 7);
    EXPECT_EQ(ca->runtimeOnly, 0) << "run-time state is not copied";
    EXPECT_EQ(ca->partner.get(), cb);
    EXPECT_EQ(cb->partner.get(), ca);
    EXPECT_EQ(ca->target.get(), outside);
    EXPECT_EQ(ca->numbers, (std::vector<float>{1, 2}));
    EXPECT_FLOAT_EQ(cb->extra, 2.5f);
    EXPECT_EQ(copy->tag, "Room");
    auto& j = coretest::Journal();
    // The journal also holds the originals' calls, so only its last four entries are compared. The
    // lamp's recorder was given no label and appears under its object's name.
    EXPECT_EQ(std::vector<std::string>(j.end() - 4, j.end()),
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "Lamp.Awake", "Lamp.OnEnable"}))
        << "woken at once with the copied fields, not started yet";
    EXPECT_EQ(ca->updates, 0);
    // The copy missed no earlier frame: its count goes from 0 to 1 in the first step after
    // cloning.
    game.Step();
    EXPECT_EQ(ca->updates, 1);
}

TEST(Clone, ComponentCloneReturnsTheMatchingComponentAndInactiveStaysAsleep) {
    engine::testing::Game game;
    GameObject* root = GameObject::Create("T");
    root->AddComponent<Recorder>()->label = "first";
    auto* second = root->AddComponent<Recorder>();
    second->label = "second";
    root->SetActive(false);
    // Cloning a component clones its whole object and returns the counterpart. With two Recorders
    // on the object, the label proves that it is the second one and not just the first match.
    Recorder* c = Instantiate(second);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->label, "second");
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_FALSE(c->isActiveAndEnabled());
}

TEST(Clone, DataAssetCloneHasCopiedFields) {
    engine::testing::Game game;
    auto* box = static_cast<coretest::FruitBox*>(Resources::LoadAssetFromText(
        "Tests/Box", R"({"type": "FruitBox", "slots": [{"fruit": "Pear", "count": 3}], "tint": "#FF8000"})"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->slots.size(), 1u);
    EXPECT_EQ(box->slots[0].fruit, coretest::Fruit::Pear);
    auto* copy = Instantiate(box);
    ASSERT_NE(copy, nullptr);
    // The name comes from the last part of the asset path: "Tests/Box" gives "Box", then the
    // suffix.
    EXPECT_EQ(copy->name, "Box(Clone)");
    EXPECT_EQ(copy->slots[0].count, 3);
    // The green byte of #FF8000 is 0x80, which is 128 of 255.
    EXPECT_FLOAT_EQ(copy->tint.g, 128.0f / 255.0f);
}
