/*
 * Checks when destruction takes effect and what observers see before and after it. A request made
 * during Update leaves the object findable until the frame ends; after that, Refs to it and to its
 * children's components read null. The journal shows the order of the teardown calls, and an event
 * shows that handlers go with their owner.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/testing/Game.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {
// Destroys its target during Update and checks what can still be seen in the same frame.
class Destroyer : public Behaviour {
    ENGINE_OBJECT_INLINE(Destroyer, Behaviour)
public:
    Ref<GameObject> victim;
    bool foundAfterRequest = false;
    void Update() override {
        // In later frames the Ref reads null, so this return preserves the result noted in the
        // frame of the request.
        if (!victim) return;
        Destroy(victim.get());
        foundAfterRequest = GameObject::Find("Victim") != nullptr && victim != nullptr;
    }
};
}  // namespace

TEST(Destroy, IsDeferredToTheEndOfTheFrameThenRefsReadNull) {
    engine::testing::Game game;
    GameObject* v = GameObject::Create("Victim");
    GameObject* child = GameObject::Create("Child", v->transform());
    v->AddComponent<Recorder>()->label = "v";
    child->AddComponent<Recorder>()->label = "c";
    Ref<GameObject> ref = v;
    Ref<Recorder> childRec = child->GetComponent<Recorder>();
    auto* d = GameObject::Create("D")->AddComponent<Destroyer>();
    d->victim = v;
    game.Step();
    Journal().clear();  // the destroy was requested and carried out in that frame
    EXPECT_TRUE(d->foundAfterRequest);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(childRec, nullptr);
    // The Ref compares equal to null but can still tell a destroyed target from one that was never
    // set.
    EXPECT_TRUE(ref.IsDangling());
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
}

TEST(Destroy, CallsDisableThenDestroyAndDelayedDestroyWaits) {
    engine::testing::Game game;
    GameObject* v = GameObject::Create("V");
    v->AddComponent<Recorder>()->label = "v";
    game.Step();
    Journal().clear();
    Destroy(v, 0.5f);
    // These 10 frames must stay short of the 0.5 s delay, and the 30 that follow must carry the
    // total past it.
    game.StepFrames(10);
    EXPECT_TRUE(Journal().empty());
    game.StepFrames(30);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"v.OnDisable", "v.OnDestroy"}));
}

TEST(Destroy, ComponentAloneAndOwnerBoundEventHandlerIsDropped) {
    engine::testing::Game game;
    GameObject* g = GameObject::Create("G");
    auto* r = g->AddComponent<Recorder>();
    Event<int> ev;
    int calls = 0;
    ev.AddOwned(r, [&](int) { ++calls; });
    ev.Invoke(1);
    Destroy(r);
    game.Step();
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    // Only the component went; the object that held it is still alive.
    EXPECT_TRUE(g->Life()->object);
    ev.Invoke(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ev.Count(), 0);
}
