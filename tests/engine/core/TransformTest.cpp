/*
 * Checks transform arithmetic through a parent and child, rotation conversions, and the ways of
 * finding objects and components. Each test builds a small hierarchy in a fresh Game and compares
 * results with values worked out by hand. Vectors are compared with a tolerance because rotations
 * leave small rounding errors.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(Transforms, WorldAndLocalThroughAHierarchy) {
    engine::testing::Game game;
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("C", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // The local point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2,
    // 0), then moved by the parent's position to (10, 2, 0).
    ExpectNear(child->transform()->position(), {10, 2, 0});
    ExpectNear(child->transform()->InverseTransformPoint({10, 2, 0}), {0, 0, 0});
    // This sets a world position under a scaled and rotated parent, so the local position has to
    // be derived through the parent's inverse.
    child->transform()->SetPosition({0, 0, 5});
    ExpectNear(child->transform()->position(), {0, 0, 5});
    // Re-parenting keeps the world pose by default.
    child->transform()->SetParent(nullptr);
    ExpectNear(child->transform()->position(), {0, 0, 5});
    // The child's scale came from its parent; keeping the world pose means the child now carries
    // (2, 2, 1) itself.
    ExpectNear(child->transform()->lossyScale(), {2, 2, 1});
    // The detached child counts as a root beside its former parent.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2);
}

TEST(Transforms, LookAtPointsForwardAndEulerRoundTrips) {
    engine::testing::Game game;
    Transform* t = GameObject::Create("Eye")->transform();
    t->LookAt({0, 0, 10});
    ExpectNear(t->forward(), {0, 0, 1});
    t->LookAt({10, 0, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    for (Vector3 e : {Vector3{0, 0, 30}, Vector3{10, 20, 30}, Vector3{0, 270, 0}}) {
        Quaternion q = Quaternion::Euler(e);
        // Different angle triples can describe the same rotation, so the test compares what the
        // two rotations do to a vector instead of comparing angles.
        ExpectNear(Quaternion::Euler(q.eulerAngles()) * Vector3{1, 2, 3}, q * Vector3{1, 2, 3});
    }
}

TEST(Lookups, DerivedTypesHierarchyOrderInactiveAndTags) {
    engine::testing::Game game;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* c = GameObject::Create("C");
    b->AddComponent<coretest::SpecialRecorder>()->label = "special";
    c->AddComponent<coretest::Recorder>()->label = "plain";
    c->tag = "Cat";
    // B sits under A, so its component comes before the one on C.
    EXPECT_EQ(FindObjectOfType<coretest::Recorder>()->label, "special") << "derived types count, hierarchy order";
    b->SetActive(false);
    EXPECT_EQ(FindObjectOfType<coretest::Recorder>()->label, "plain");
    // Passing true includes inactive objects, so the component on the deactivated B is counted
    // again.
    EXPECT_EQ(FindObjectsOfType<coretest::Recorder>(true).size(), 2u);
    EXPECT_EQ(a->GetComponentInChildren<coretest::Recorder>(), nullptr);
    EXPECT_NE(a->GetComponentInChildren<coretest::Recorder>(true), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Cat"), c);
    EXPECT_EQ(GameObject::Find("A/B"), nullptr) << "inactive";
    EXPECT_EQ(a->transform()->Find("B"), b->transform()) << "Transform::Find includes inactive";
    // The search begins at the object itself, which is why B's own component is found although A
    // has none.
    EXPECT_EQ(b->GetComponentInParent<coretest::Recorder>(true)->label, "special");
}
