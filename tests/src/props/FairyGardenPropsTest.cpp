// The fairy garden's gold pot (every day) and the Easter basket with its hunt eggs, three copies.
#include <gtest/gtest.h>

#include "PropsTestUtil.h"
#include "engine/object/World.h"
#include "engine/physics/Physics.h"
#include "src/shell/input/InputHandler.h"
#include "engine/ui/EventData.h"
#include "src/props/EasterBasket.h"
#include "src/props/EasterHuntEgg.h"
#include "src/props/GoldPotEvent.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/services/backend/QFNetAnalytics.h"

using namespace nookery;
using propstest::Versions;
using propstest::Visit;
using shelltest::House;

namespace {

// Plays through the fairy garden's gold pot and Easter basket by dropping items on them, and
// checks that one drop counts once in each of the three copies. Coins and eggs are carried with a
// simulated finger, released above the target and left to fall. The tests then read the counters,
// the looks and the started sounds of every copy. Analytics are checked through a queue shared by
// the whole program, which has to be cleared first.
int Sent(const std::string& name) {
    int n = 0;
    // Adds 1 for each event whose name matches in full, so "easter_basket" does not also count
    // "easter_basket_complete".
    for (auto& e : Quillforge::QFNetAnalytics::QueuedEvents()) n += e.Name == name;
    return n;
}

// Drops the middle copy's version of `item` on `target`, letting go in a long frame so that two fixed
// steps run in it.
void DropOn(Visit& house, engine::GameObject* item, engine::GameObject* target) {
    house.input.Press(Visit::TouchPoint(item));
    house.game.Step();
    // The finger stops one unit above the target's origin, so the item is let go over it and not
    // inside it.
    house.input.MoveTo(Visit::ScreenOf(target->transform()->position() + engine::Vector3{0, 1.0f, 0}));
    house.game.StepFrames(3);
    house.input.Release();
    house.game.Step();
    // 40 frames of 0.045 seconds give 1.8 seconds of long frames, so the fall and the contact
    // happen while several physics steps can share a frame. That is where an item could be counted
    // twice.
    for (int i = 0; i < 40; ++i) house.game.Step(0.045);
    house.game.StepSeconds(1);
}

}  // namespace

TEST(GoldPot, TakesTheGlowMushroomsCoinOncePerCopyAndATapEmptiesIt) {
    Visit house("FairyGarden");
    auto pots = Versions<GoldPotEvent>(house, "GoldPot");
    ASSERT_EQ(pots.size(), 3u);
    for (GoldPotEvent* p : pots) {
        EXPECT_FALSE(p->isGoldPotFull);
        // Entry 0 is the empty look and entry 1 the full one; one of them is shown at a time.
        EXPECT_TRUE(p->GameobjectsToSwapBetween[0]->activeSelf());
        EXPECT_FALSE(p->GameobjectsToSwapBetween[1]->activeSelf());
    }
    int given = 0;
    // All three pots add to the same counter, so one coin each gives 3, and a pot that counted its
    // coin twice would push it higher.
    for (GoldPotEvent* p : pots) p->onGivenCoin.Add([&] { ++given; });

    house.TapBox(house.Middle("GlowMushroom"));
    house.game.StepSeconds(2);
    ASSERT_EQ(house.Count("Coin"), 3) << "a coin in every copy";

    House::Audio().ClearCalls();
    DropOn(house, house.Middle("Coin"), house.Middle("GoldPot"));
    EXPECT_EQ(house.Count("Coin"), 0) << "every copy's coin is taken";
    EXPECT_EQ(given, 3) << "one count a coin";
    for (GoldPotEvent* p : pots) {
        EXPECT_TRUE(p->isGoldPotFull);
        // The click count catches a pot that fills twice from one coin, which the full flag alone
        // would not show.
        EXPECT_EQ(p->binFullInstance->clicks, 1);
        EXPECT_FALSE(p->GameobjectsToSwapBetween[0]->activeSelf());
        EXPECT_TRUE(p->GameobjectsToSwapBetween[1]->activeSelf()) << "shows full";
    }
    EXPECT_GE(House::Started("MoffinAwesome"), 1);

    house.game.StepSeconds(1.1);
    house.TapBox(house.Middle("GoldPot"));
    for (GoldPotEvent* p : pots) {
        EXPECT_FALSE(p->isGoldPotFull);
        EXPECT_EQ(p->binEmptyInstance->clicks, 1);
        EXPECT_TRUE(p->GameobjectsToSwapBetween[0]->activeSelf()) << "empty again";
    }
    house.game.StepSeconds(1.1);
    house.TapBox(house.Middle("GoldPot"));
    // Clicks add up over the test, so a count still at 1 after the second tap proves that the tap
    // did nothing.
    for (GoldPotEvent* p : pots) EXPECT_EQ(p->binEmptyInstance->clicks, 1) << "an empty pot stays as it is";
}

TEST(GoldPot, AnAlwaysEmptyPotTakesCoinsButNeverFills) {
    Visit house("FairyGarden");
    auto pots = Versions<GoldPotEvent>(house, "GoldPot");
    for (GoldPotEvent* p : pots) p->AlwaysEmpty = true;
    house.TapBox(house.Middle("GlowMushroom"));
    house.game.StepSeconds(2);
    DropOn(house, house.Middle("Coin"), house.Middle("GoldPot"));
    EXPECT_EQ(house.Count("Coin"), 0);
    for (GoldPotEvent* p : pots) {
        // The flag and the look part ways here: the pot shows full while its state says empty. The
        // tap below goes by the state, so it neither clicks nor swaps the look back.
        EXPECT_FALSE(p->isGoldPotFull);
        EXPECT_TRUE(p->GameobjectsToSwapBetween[1]->activeSelf()) << "the look still swaps";
    }
    house.game.StepSeconds(1.1);
    house.TapBox(house.Middle("GoldPot"));
    for (GoldPotEvent* p : pots) {
        EXPECT_EQ(p->binEmptyInstance->clicks, 0);
        EXPECT_TRUE(p->GameobjectsToSwapBetween[1]->activeSelf());
    }
}

TEST(EasterBasket, FiveHuntEggsFillItAndOnlyTheCopyOnScreenReports) {
    Visit house("FairyGarden", propstest::kEaster);
    engine::GameObject::Create("Analytics")->AddComponent<Quillforge::QFAnalyticsManager>();
    // One step lets the new manager start, so that anything it queues while starting is cleared on
    // the next line and not counted.
    house.game.Step();
    Quillforge::QFNetAnalytics::ClearQueuedEvents();
    auto baskets = Versions<EasterBasket>(house, "Basket");
    ASSERT_EQ(baskets.size(), 3u);

    // The order must match the values of EasterEgg, because the loop index is cast to that type to
    // find the egg shown in the basket.
    const char* colours[] = {"Blue", "Green", "Pink", "Purple", "Yellow"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(colours[i]);
        House::Audio().ClearCalls();
        DropOn(house, house.Middle(std::string("HuntEgg_") + colours[i]), house.Middle("Basket"));
        EXPECT_EQ(house.Count(std::string("HuntEgg_") + colours[i]), 0) << "used up in every copy";
        for (EasterBasket* b : baskets) {
            // After the third egg, for example, i is 2 and every basket must show 3.
            EXPECT_EQ(b->eggCount, i + 1) << "one count an egg";
            EXPECT_TRUE(b->EggObject(static_cast<EasterEgg>(i))->activeSelf());
        }
        EXPECT_GE(House::Started("Pop"), 1);
        EXPECT_EQ(House::Started("Fanfare") > 0, i == 4);
    }
    // Five eggs in three copies would give 15 events if every basket reported its own.
    EXPECT_EQ(Sent("easter_basket"), 5) << "from the copy on screen only";
    EXPECT_EQ(Sent("easter_basket_complete"), 1);
}
