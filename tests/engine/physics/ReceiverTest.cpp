// Who hears a pair's callbacks when behaviours come and go while the pair keeps touching.
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/object/World.h"

using namespace engine;
using namespace phystest;

namespace {

// Counts the stays it hears, into a counter that outlives it.
class Tally : public Behaviour {
    ENGINE_OBJECT_INLINE(Tally, Behaviour)
public:
    int* hits = nullptr;
    void OnTriggerStay(Collider*) override { ++*hits; }
    void OnCollisionStay(const Collision&) override { ++*hits; }
};

struct ReceiverCase {
    const char* name;
    bool trigger;      // the ball sits in a trigger zone, else on a solid floor
    bool onBodyOwner;  // the ball's collider is on a child and the behaviour goes on the body's object
};
void PrintTo(const ReceiverCase& c, std::ostream* os) { *os << c.name; }

class Receivers : public ::testing::TestWithParam<ReceiverCase> {};

TEST_P(Receivers, FollowBehavioursAddedRemovedAndDisabledWhileTouching) {
    const ReceiverCase& c = GetParam();
    engine::testing::Game game;
    Physics::SetGravity({0, -10});
    GameObject* ground = Box("Ground", {0, 0, 0}, {6, 1}, c.trigger);
    int groundHits = 0;
    ground->AddComponent<Tally>()->hits = &groundHits;  // the pair is followed from the start
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, c.trigger ? 0.0f : 0.75f, 0});
    Body(ball, c.trigger ? RigidbodyType::Kinematic : RigidbodyType::Dynamic);
    GameObject* shape = ball;
    if (c.onBodyOwner) {
        shape = GameObject::Create("BallShape", ball->transform());
        shape->transform()->SetLocalPosition({0, 0, 0});
    }
    shape->AddComponent<CircleCollider>()->SetRadius(0.25f);
    Steps(game, 5);
    ASSERT_GT(groundHits, 0) << "the pair touches";

    int first = 0, second = 0;
    auto* late = ball->AddComponent<Tally>();
    late->hits = &first;
    Steps(game, 3);
    EXPECT_GT(first, 0) << "a behaviour added after the contact began hears its stays";

    late->SetEnabled(false);
    int before = first;
    Steps(game, 3);
    EXPECT_EQ(first, before) << "a disabled behaviour hears nothing";
    late->SetEnabled(true);
    Steps(game, 2);
    EXPECT_GT(first, before) << "enabled again, it hears again";

    ball->AddComponent<Tally>()->hits = &second;
    DestroyImmediate(late);
    before = first;
    Steps(game, 3);
    EXPECT_EQ(first, before) << "a removed behaviour hears nothing";
    EXPECT_GT(second, 0) << "the one added with it still hears";
}

INSTANTIATE_TEST_SUITE_P(Pairs, Receivers,
                         ::testing::Values(ReceiverCase{"TriggerOwnObject", true, false},
                                           ReceiverCase{"TriggerBodyObject", true, true},
                                           ReceiverCase{"CollisionOwnObject", false, false},
                                           ReceiverCase{"CollisionBodyObject", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pair where neither side listens is not followed; adding a listener while touching starts it.
TEST(Receivers, AListenerAddedToAQuietPairHearsAnEnter) {
    engine::testing::Game game;
    Physics::SetGravity({0, 0});
    Box("Zone", {0, 0, 0}, {2, 2}, true);
    GameObject* ball = Box("Ball", {0, 0, 0});
    Body(ball, RigidbodyType::Kinematic);
    Steps(game, 3);
    auto* log = ball->AddComponent<ContactLog>();
    Steps(game, 1);
    EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter Zone"}));
}

}  // namespace
