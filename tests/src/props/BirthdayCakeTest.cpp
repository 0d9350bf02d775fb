// Moffin's birthday cake in the shipped kitchen, three copies: toppers of six kinds, replacement,
// refusals, letting go, and sorting while the board is carried.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "PropsTestUtil.h"
#include "engine/physics/Rigidbody.h"
#include "src/props/MoffinBirthdayCake.h"

using namespace nookery;
using propstest::AllInCopy;
using propstest::Versions;
using propstest::Visit;
using shelltest::House;

namespace {

// The toppers of one copy, by kind in the order TypeOne..TypeSix (the first of each name).
std::vector<MoffinBirthdayCakeAccessory*> OneOfEachKind(Visit& house, int copy) {
    // The order of the names matters, because the caller takes the index as the kind. Each name
    // must occur in the copy, since front() needs a non-empty list.
    std::vector<MoffinBirthdayCakeAccessory*> out;
    for (const char* n : {"CandleTopper", "StrawberryTopper", "CherryTopper", "StarTopper", "FlowerTopper", "PartyTopper"})
        out.push_back(AllInCopy<MoffinBirthdayCakeAccessory>(house, copy, n).front());
    return out;
}

MoffinBirthdayCake* CakeIn(Visit& house, int copy) {
    return house.InCopy(copy, "BirthdayCake")->GetComponent<MoffinBirthdayCake>();
}

}  // namespace

TEST(BirthdayCake, SixKindsDingFourTimesThenPlayTheJingleForTheFifthAndSixth) {
    Visit house("Kitchen");
    int mid = house.MiddleIndex();
    MoffinBirthdayCake* cake = CakeIn(house, mid);
    auto toppers = OneOfEachKind(house, mid);
    for (size_t k = 0; k < toppers.size(); ++k) {
        SCOPED_TRACE(k);
        // Clearing the recorded sounds for each topper makes the counts below concern that topper
        // alone.
        House::Audio().ClearCalls();
        ASSERT_TRUE(cake->HoldObject(toppers[k]));
        house.game.StepSeconds(0.2);  // past the sound's repeat guard
        // k starts at 0, so 4 and 5 are the fifth and sixth topper. They play the jingle in place
        // of the ding, and the completion particle is the one checked.
        bool complete = k >= 4;
        EXPECT_EQ(House::Started("Ding"), complete ? 0 : 1);
        EXPECT_EQ(House::Started("BirthdayJingle"), complete ? 1 : 0);
        EXPECT_EQ(complete ? cake->onCompleteParticle->isPlaying() : cake->onHoldParticle->isPlaying(), true);
        MoffinBirthdayCakeAccessory* t = toppers[k];
        // A held topper hangs on the cake, no longer obeys physics and has its trigger off.
        EXPECT_TRUE(t->IsBeingHeld());
        EXPECT_EQ(t->transform()->parent(), cake->transform());
        EXPECT_TRUE(t->GetRigidbody()->isKinematic());
        EXPECT_FALSE(t->thisTrigger->enabled());
        EXPECT_EQ(t->GetSortingOrder(), cake->GetSortingOrder() + 3) << "in front of the cake";
    }
    // Different kinds do not displace one another, so all six are held together.
    EXPECT_EQ(cake->heldAccessoryObjects.size(), 6u);
}

TEST(BirthdayCake, ASecondToppperOfAKindPushesTheFirstToOneNodeInEveryCopyAtRest) {
    Visit house("Kitchen");
    // The two candles of each copy, taken before holding moves them about the hierarchy.
    std::map<int, std::vector<MoffinBirthdayCakeAccessory*>> candlesOf;
    for (auto& c : house.Room()->ActiveInstances())
        candlesOf[c.index] = AllInCopy<MoffinBirthdayCakeAccessory>(house, c.index, "CandleTopper");
    // Holding runs in each copy by itself: every copy's second candle meets its own cake in turn.
    for (auto& c : house.Room()->ActiveInstances()) ASSERT_TRUE(CakeIn(house, c.index)->HoldObject(candlesOf[c.index][0]));
    // By now every cake holds its first candle, so each of these calls has to displace one.
    for (auto& c : house.Room()->ActiveInstances()) ASSERT_TRUE(CakeIn(house, c.index)->HoldObject(candlesOf[c.index][1]));

    std::vector<int> nodes;
    for (auto& c : house.Room()->ActiveInstances()) {
        SCOPED_TRACE(c.index);
        MoffinBirthdayCake* cake = CakeIn(house, c.index);
        auto& candles = candlesOf[c.index];
        MoffinBirthdayCakeAccessory* old = candles[0];
        ASSERT_EQ(cake->heldAccessoryObjects.size(), 1u);
        EXPECT_EQ(cake->heldAccessoryObjects.front().get(), candles[1]);
        EXPECT_FALSE(old->IsBeingHeld());
        EXPECT_EQ(old->State(), InteractionState::None) << "nobody carries it";
        EXPECT_FALSE(old->GetRigidbody()->isKinematic());
        EXPECT_TRUE(old->thisTrigger->enabled());
        EXPECT_NE(old->transform()->parent(), cake->transform());
        // The node is recognised by position, before the game steps, because the freed candle
        // falls as soon as physics runs. A value of -1 means that it lies on none of the nodes.
        int node = -1;
        for (size_t n = 0; n < cake->objectRespawnNodes.size(); ++n)
            if ((cake->objectRespawnNodes[n]->position() - old->transform()->position()).magnitude() < 1e-3f)
                node = static_cast<int>(n);
        nodes.push_back(node);
    }
    // Only the first entry is compared with -1; the next check makes the others equal to it, so
    // together they cover every copy.
    EXPECT_NE(nodes.front(), -1);
    EXPECT_TRUE(std::all_of(nodes.begin(), nodes.end(), [&](int n) { return n == nodes.front(); })) << "one node for all";

    // It lands by itself and can be used again.
    house.game.StepSeconds(2);
    // Two seconds give the candle time to fall and settle before its height is read.
    MoffinBirthdayCakeAccessory* old = candlesOf[house.MiddleIndex()][0];
    EXPECT_GT(old->transform()->position().y, -1.4f) << "on the counter";
}

TEST(BirthdayCake, RefusesWhatIsNotAFreeTopperAndAPushedToppperWithoutNodesStaysPut) {
    Visit house("Kitchen");
    int mid = house.MiddleIndex();
    MoffinBirthdayCake* cake = CakeIn(house, mid);
    // An apple is an interactive object but no topper, so the cake turns it down.
    EXPECT_FALSE(cake->HoldObject(house.Middle("Apple")->GetComponent<InteractiveObject>()));
    auto* star = AllInCopy<MoffinBirthdayCakeAccessory>(house, mid, "StarTopper").front();
    // The flag is set by hand with no real holder behind it, and that alone is enough for the
    // refusal.
    star->SetIsBeingHeld(true);
    EXPECT_FALSE(cake->HoldObject(star)) << "held elsewhere";
    EXPECT_TRUE(cake->heldAccessoryObjects.empty());

    for (auto& c : house.Room()->ActiveInstances()) CakeIn(house, c.index)->objectRespawnNodes.clear();
    auto cherries = AllInCopy<MoffinBirthdayCakeAccessory>(house, mid, "CherryTopper");
    ASSERT_TRUE(cake->HoldObject(cherries[0]));
    // Remembered while the cherry sits on the cake, to show below that being displaced did not
    // move it.
    engine::Vector3 at = cherries[0]->transform()->position();
    engine::LogCapture log;
    ASSERT_TRUE(cake->HoldObject(cherries[1]));
    // The second cherry is still accepted and the first still released. Lacking nodes only costs
    // the move, and the log names the empty list.
    EXPECT_TRUE(log.Contains("objectRespawnNodes"));
    EXPECT_FALSE(cherries[0]->IsBeingHeld());
    EXPECT_LT((cherries[0]->transform()->position() - at).magnitude(), 1e-3f);
}

// Two toppers share a name: letting go of one must not let go of the other on any version.
TEST(BirthdayCake, LettingGoFreesTheGivenToppperOnEveryVersionAndNoOther) {
    Visit house("Kitchen");
    std::map<int, std::vector<MoffinBirthdayCakeAccessory*>> cherriesOf;
    for (auto& c : house.Room()->ActiveInstances())
        cherriesOf[c.index] = AllInCopy<MoffinBirthdayCakeAccessory>(house, c.index, "CherryTopper");
    for (auto& c : house.Room()->ActiveInstances()) {
        MoffinBirthdayCake* cake = CakeIn(house, c.index);
        // The second cherry is held and the first left free, so a search by name that stops at the
        // first match would let go of the wrong one.
        ASSERT_TRUE(cake->HoldObject(cherriesOf[c.index][1]));
        ASSERT_TRUE(cake->HoldObject(AllInCopy<MoffinBirthdayCakeAccessory>(house, c.index, "CandleTopper")[0]));
    }
    int mid = house.MiddleIndex();
    // Called on the middle copy alone, yet checked on all of them: letting go reaches every
    // version, whereas holding had to be done in each copy.
    CakeIn(house, mid)->DropObject(cherriesOf[mid][1]);
    for (auto& c : house.Room()->ActiveInstances()) {
        SCOPED_TRACE(c.index);
        MoffinBirthdayCake* cake = CakeIn(house, c.index);
        auto& cherries = cherriesOf[c.index];
        ASSERT_EQ(cake->heldAccessoryObjects.size(), 1u);
        EXPECT_EQ(cake->heldAccessoryObjects.front()->gameObject()->name, "CandleTopper");
        EXPECT_FALSE(cherries[1]->IsBeingHeld());
        // A topper let go this way is Moving, unlike one displaced by another of its kind, which
        // goes to None.
        EXPECT_EQ(cherries[1]->State(), InteractionState::Moving);
        EXPECT_FALSE(cherries[0]->IsBeingHeld());
    }
}

TEST(BirthdayCake, ToppersDrawJustInFrontOfTheCakeWhileTheBoardIsCarriedAndAfter) {
    Visit house("Kitchen");
    int mid = house.MiddleIndex();
    for (auto& c : house.Room()->ActiveInstances())
        ASSERT_TRUE(CakeIn(house, c.index)->HoldObject(AllInCopy<MoffinBirthdayCakeAccessory>(house, c.index, "StarTopper")[0]));
    engine::GameObject* board = house.Middle("CakeBoard");
    auto cakes = Versions<MoffinBirthdayCake>(house, "BirthdayCake");
    house.input.Press(Visit::TouchPoint(board));
    // The press needs a frame of its own before the pointer moves, so that the board is picked up
    // first and then dragged.
    house.game.Step();
    house.input.MoveTo(Visit::ScreenOf({0, 1, 0}));
    house.game.StepFrames(3);
    // Only the middle board is touched, but the raised order has to appear on the cake of every
    // version.
    for (MoffinBirthdayCake* cake : cakes)
        EXPECT_EQ(cake->heldAccessoryObjects.front()->GetSortingOrder(), 101) << "above the carried board";
    house.input.Release();
    // Time for the board to land and the sorting to return to its resting values.
    house.game.StepSeconds(2);
    MoffinBirthdayCake* cake = CakeIn(house, mid);
    // After landing the topper is one above the cake, not three as directly after being put on.
    EXPECT_EQ(cake->heldAccessoryObjects.front()->GetSortingOrder(), cake->GetSortingOrder() + 1);
    EXPECT_TRUE(cake->heldAccessoryObjects.front()->IsBeingHeld()) << "carried along";
}
