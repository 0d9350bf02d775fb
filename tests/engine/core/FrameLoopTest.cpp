// The per-frame calls (FixedUpdate, Update, LateUpdate): who is called, in which order, and what a
// behaviour that enables, disables, adds or destroys others in the middle of a loop does to that loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

// Notes each of its frame calls; `onUpdate` runs once, inside its next Update.
class Ticker : public Behaviour {
    ENGINE_OBJECT_INLINE(Ticker, Behaviour)
public:
    std::string label;
    std::function<void()> onUpdate;
    void FixedUpdate() override { Calls().push_back(label + ".F"); }
    void Update() override {
        Calls().push_back(label + ".U");
        if (auto act = std::exchange(onUpdate, nullptr)) act();
    }
    void LateUpdate() override { Calls().push_back(label + ".L"); }
};

// Takes its frame calls from Ticker.
class InheritsTicker : public Ticker {
    ENGINE_OBJECT_INLINE(InheritsTicker, Ticker)
};

// Has a late call only.
class LateOnly : public Behaviour {
    ENGINE_OBJECT_INLINE(LateOnly, Behaviour)
public:
    void LateUpdate() override { Calls().push_back("late.L"); }
};

// A class that skips the object macro and so reads as its base's type.
class Unregistered : public Behaviour {
public:
    void Update() override { Calls().push_back("unregistered.U"); }

private:
    void LateUpdate() override { Calls().push_back("unregistered.L"); }
};

// Declares its update privately.
class PrivateUpdate : public Behaviour {
    ENGINE_OBJECT_INLINE(PrivateUpdate, Behaviour)
    void Update() override { Calls().push_back("private.U"); }
};

Ticker* MakeTicker(const std::string& label) {
    auto* t = GameObject::Create(label)->AddComponent<Ticker>();
    t->label = label;
    return t;
}

// Only the update calls of one frame.
std::vector<std::string> UpdatesOfOneFrame(engine::testing::Game& game) {
    Calls().clear();
    game.Step();
    std::vector<std::string> out;
    for (auto& c : Calls())
        if (c.size() > 2 && c.compare(c.size() - 2, 2, ".U") == 0) out.push_back(c);
    return out;
}

}  // namespace

TEST(FrameLoop, EveryKindOfBehaviourIsCalledInCreationOrder) {
    engine::testing::Game game;
    MakeTicker("a");
    GameObject::Create("Late")->AddComponent<LateOnly>();
    auto* inherits = GameObject::Create("Inherits")->AddComponent<InheritsTicker>();
    inherits->label = "inherits";
    GameObject::Create("Unregistered")->AddComponent<Unregistered>();
    GameObject::Create("Private")->AddComponent<PrivateUpdate>();
    MakeTicker("z");
    game.Step();  // starts
    Calls().clear();
    game.Step();
    std::vector<std::string> updates, lates;
    for (auto& c : Calls()) {
        if (c.back() == 'U') updates.push_back(c);
        if (c.back() == 'L') lates.push_back(c);
    }
    EXPECT_EQ(updates, (std::vector<std::string>{"a.U", "inherits.U", "unregistered.U", "private.U", "z.U"}));
    EXPECT_EQ(lates, (std::vector<std::string>{"a.L", "late.L", "inherits.L", "unregistered.L", "z.L"}));
    Calls().clear();
    game.StepFrames(30);
    std::vector<std::string> fixed;
    for (auto& c : Calls())
        if (c.back() == 'F') fixed.push_back(c);
    ASSERT_GE(fixed.size(), 3u * 20);
    const std::string order[] = {"a.F", "inherits.F", "z.F"};
    for (size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(fixed[i], order[i % 3]);
}

TEST(FrameLoop, ChangesInTheMiddleOfALoop) {
    struct Case {
        const char* name;
        // Called inside a's Update with a, b (created after a) and an earlier ticker e (created before a).
        std::function<void(Ticker* a, Ticker* b, Ticker* e)> act;
        std::vector<std::string> thisFrame, nextFrame;
    };
    const Case cases[] = {
        {"a later one disabled is skipped", [](Ticker*, Ticker* b, Ticker*) { b->SetEnabled(false); },
         {"e.U", "a.U"}, {"e.U", "a.U"}},
        {"a later one deactivated is skipped",
         [](Ticker*, Ticker* b, Ticker*) { b->gameObject()->SetActive(false); }, {"e.U", "a.U"}, {"e.U", "a.U"}},
        {"a later one destroyed at once is skipped", [](Ticker*, Ticker* b, Ticker*) { DestroyImmediate(b); },
         {"e.U", "a.U"}, {"e.U", "a.U"}},
        {"a later one asked to go still runs this frame", [](Ticker*, Ticker* b, Ticker*) { Destroy(b); },
         {"e.U", "a.U", "b.U"}, {"e.U", "a.U"}},
        {"a later one disabled and enabled again runs",
         [](Ticker*, Ticker* b, Ticker*) {
             b->SetEnabled(false);
             b->SetEnabled(true);
         },
         {"e.U", "a.U", "b.U"}, {"e.U", "a.U", "b.U"}},
        {"an earlier one disabled has had its turn", [](Ticker*, Ticker*, Ticker* e) { e->SetEnabled(false); },
         {"e.U", "a.U", "b.U"}, {"a.U", "b.U"}},
        {"a new one waits for its start", [](Ticker*, Ticker*, Ticker*) { MakeTicker("n"); },
         {"e.U", "a.U", "b.U"}, {"e.U", "a.U", "b.U", "n.U"}},
        {"the one running destroys itself and the loop goes on",
         [](Ticker* a, Ticker*, Ticker*) { DestroyImmediate(a->gameObject()); }, {"e.U", "a.U", "b.U"},
         {"e.U", "b.U"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Game game;
        Ticker* e = MakeTicker("e");
        Ticker* a = MakeTicker("a");
        Ticker* b = MakeTicker("b");
        game.Step();
        a->onUpdate = [&c, a, b, e] { c.act(a, b, e); };
        EXPECT_EQ(UpdatesOfOneFrame(game), c.thisFrame);
        EXPECT_EQ(UpdatesOfOneFrame(game), c.nextFrame);
    }
}

TEST(FrameLoop, ABehaviourOffWhenTheLoopBeganWaitsForTheNextFrame) {
    engine::testing::Game game;
    Ticker* a = MakeTicker("a");
    Ticker* b = MakeTicker("b");
    MakeTicker("c");
    game.Step();
    b->SetEnabled(false);
    a->onUpdate = [b] { b->SetEnabled(true); };  // b was off when the loop began
    EXPECT_EQ(UpdatesOfOneFrame(game), (std::vector<std::string>{"a.U", "c.U"}));
    EXPECT_EQ(UpdatesOfOneFrame(game), (std::vector<std::string>{"a.U", "b.U", "c.U"}));
    // An update that runs the updates itself: the inner loop sees the list as it is then, the outer
    // one goes on over its own.
    a->onUpdate = [b] {
        b->SetEnabled(false);
        World::Get().RunUpdate();
    };
    EXPECT_EQ(UpdatesOfOneFrame(game), (std::vector<std::string>{"a.U", "a.U", "c.U", "c.U"}));
}
