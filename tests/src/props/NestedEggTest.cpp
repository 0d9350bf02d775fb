// The kitchen's nested egg at Easter: three taps, three shells, then Moffin's sweet.
#include <gtest/gtest.h>

#include "PropsTestUtil.h"
#include "engine/base/Log.h"
#include "src/props/EasterBabushkaEgg.h"

using namespace nookery;
using propstest::Versions;
using propstest::Visit;

TEST(NestedEgg, OpensShellByShellInThreeTapsAndGivesASweet) {
    Visit house("Kitchen", propstest::kEaster);
    auto eggs = Versions<EasterBabushkaEgg>(house, "NestedEgg");
    ASSERT_EQ(eggs.size(), 3u);
    ASSERT_TRUE(house.Middle("NestedEgg")->activeInHierarchy()) << "out at Easter";
    for (int tap = 1; tap <= 3; ++tap) {
        SCOPED_TRACE(tap);
        // Waits before every tap, so that two taps in a row are not taken for a double tap.
        house.game.StepSeconds(1.1);
        // On the top of the egg, clear of the halves that fell about it.
        house.input.Tap(Visit::ScreenOf(Visit::BoxCentre(eggs[1]->gameObject()) + engine::Vector3{0, 0.4f, 0}));
        house.game.StepFrames(5);
        // Fallen halves stay in the room, so the count adds up over three copies: 3 after the
        // first tap, then 6, then 9.
        EXPECT_EQ(house.Count("EasterShellTop(Clone)"), 3 * tap) << "a pair of halves in every copy";
        EXPECT_EQ(house.Count("EasterShellBottom(Clone)"), 3 * tap);
        EXPECT_EQ(house.Count("EasterCandy(Clone)"), tap == 3 ? 3 : 0);
        // After the third tap there is no further state to show. After the first, states[1] is on
        // and states[0] is off.
        if (tap < 3)
            for (EasterBabushkaEgg* e : eggs) {
                EXPECT_EQ(e->currentStateIndex, tap);
                EXPECT_TRUE(e->states[static_cast<size_t>(tap)]->activeSelf());
                EXPECT_FALSE(e->states[static_cast<size_t>(tap - 1)]->activeSelf());
            }
    }
    // The egg is counted one frame later than the sweets.
    house.game.Step();
    EXPECT_EQ(house.Count("NestedEgg"), 0) << "the egg is gone";
}

TEST(NestedEgg, NotOutOfSeasonAndMissingShellsAreLoggedAndSkipped) {
    {
        Visit july("Kitchen", propstest::kJuly);
        EXPECT_FALSE(july.Middle("NestedEgg")->activeInHierarchy());
    }
    Visit house("Kitchen", propstest::kEaster);
    auto* egg = house.Middle("NestedEgg")->GetComponent<EasterBabushkaEgg>();
    // Leaves only the top with index 0. The first Interact can still use it, the second needs
    // index 1 and finds none.
    egg->eggShellTops.resize(1);
    egg->Interact();
    // Opened between the two calls, so the message must come from the second one.
    engine::LogCapture log;
    egg->Interact();
    EXPECT_TRUE(log.Contains("eggShellTops"));
    EXPECT_EQ(egg->currentStateIndex, 2) << "the egg still opens";
}
