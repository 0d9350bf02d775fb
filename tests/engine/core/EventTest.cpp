/*
 * Checks the order in which an Event calls its handlers, and what removal does before, during and
 * between dispatches. Listeners append coded numbers to one shared vector, so its content shows
 * both who was called and in which order.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace {
struct Listener : Behaviour {
    ENGINE_OBJECT_INLINE(Listener, Behaviour)
public:
    std::vector<int>* out = nullptr;
    int id = 0;
    // Encodes listener and value together: listener 2 receiving 5 records 205.
    void On(int v) { out->push_back(id * 100 + v); }
};
}  // namespace

TEST(Events, OrderDuplicatesMostRecentRemovalAndSnapshot) {
    engine::testing::Game game;
    std::vector<int> got;
    auto* l1 = GameObject::Create("L1")->AddComponent<Listener>();
    auto* l2 = GameObject::Create("L2")->AddComponent<Listener>();
    l1->out = l2->out = &got;
    l1->id = 1;
    l2->id = 2;
    Event<int> ev;
    ev.Add(l1, &Listener::On);
    ev.Add(l2, &Listener::On);
    ev.Add(l1, &Listener::On);  // duplicate kept
    ev.Invoke(5);
    EXPECT_EQ(got, (std::vector<int>{105, 205, 105}));

    got.clear();
    // Removing the oldest duplicate instead would leave l2 in front and give 206, 106.
    ev.Remove(l1, &Listener::On);  // the most recent one
    ev.Invoke(6);
    EXPECT_EQ(got, (std::vector<int>{106, 206}));

    // A handler that removes itself and another: the running dispatch still calls everyone.
    got.clear();
    Event<> e2;
    // Captured by reference, because the tokens are known only after Add has returned.
    int token = 0, other = 0;
    token = e2.Add([&] { got.push_back(1); e2.Remove(token); e2.Remove(other); });
    other = e2.Add([&] { got.push_back(2); });
    e2.Invoke();
    e2.Invoke();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));

    // An owner destroyed: its handlers are gone.
    got.clear();
    Destroy(l2->gameObject());
    game.Step();
    ev.Invoke(7);
    EXPECT_EQ(got, (std::vector<int>{107}));
}
