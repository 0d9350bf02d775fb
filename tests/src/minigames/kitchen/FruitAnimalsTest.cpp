// The fruit-animals game as a child plays it: a fruit and a straw put together by a finger make an animal
// on a stick that Bunno imitates; a tap on the animal lays out new fruits; and the kitchen's badge leads to
// the game and its photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "../MinigameTestUtil.h"
#include "engine/app/Time.h"
#include "engine/art/Png.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/RenderService.h"
#include "engine/ui/EventSystem.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/kitchen/FruitAnimalFruit.h"
#include "src/minigames/kitchen/FruitAnimalsManager.h"
#include "src/minigames/kitchen/FruitAnimalsStraw.h"
#include "src/minigames/kitchen/FruitAnimalsStraws.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUManager.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using minigametest::House;
using minigametest::Playing;
using minigametest::Screen;
using minigametest::Shot;
using minigametest::TapBubbleToUnbox;

namespace {

FruitAnimalFruit* FruitIn(engine::Transform* slot) {
    // A destroyed object can remain a child of its slot for a while. Skipping those keeps a fruit
    // from the last layout from being taken for the new one.
    for (engine::Transform* child : slot->children())
        if (!child->gameObject()->IsPendingDestroy())
            if (auto* f = child->gameObject()->GetComponent<FruitAnimalFruit>()) return f;
    return nullptr;
}

// Opens the fruit game without the kitchen. The helpers act by finger where they can and look up
// the slots afresh, because each layout replaces the fruits.
class FruitBowl : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before the game opens, so that the first layout is the same on each run as well
        // as the later ones.
        engine::Random::InitState(108);
        minigametest::OpenAlone(game, "FruitAnimals");
        manager = dynamic_cast<FruitAnimalsManager*>(Minigame::Instance());
        ASSERT_NE(manager, nullptr);
        // The loops below count to 3 and Fruit(i) indexes without a check, so the number of slots
        // is settled here.
        ASSERT_EQ(manager->fruitSlots.size(), 3u);
        box = manager->strawsObject->GetComponent<FruitAnimalsStraws>();
        ASSERT_NE(box, nullptr);
        challenge = manager->GetChallenge();
        ASSERT_NE(challenge, nullptr);
    }
    FruitAnimalFruit* Fruit(size_t i) { return FruitIn(manager->fruitSlots[i].get()); }
    // Gives null when no slot holds that kind. Empty slots are skipped by the test on f before its
    // kind is read.
    FruitAnimalFruit* FruitOfKind(FruitAnimalFruits kind) {
        for (auto& slot : manager->fruitSlots)
            if (FruitAnimalFruit* f = FruitIn(slot.get()); f && f->thisFruit == kind) return f;
        return nullptr;
    }
    Vector3 BoxAt() { return box->transform()->position(); }
    // True only when the slots and the straw box are all shown. False means just that one of them
    // is hidden, so a test for an empty table has to look at each by itself.
    bool TableShown() {
        for (auto& slot : manager->fruitSlots)
            if (!slot->gameObject()->activeSelf()) return false;
        return manager->strawsObject->activeSelf();
    }
    void Drag(Vector3 from, Vector3 to) {
        input.Drag(Screen(from), Screen(to), 20);
        input.Step(2);
    }
    // A straw out of the box, carried to `to` and let go there.
    FruitAnimalsStraw* PullStrawTo(Vector3 to) {
        input.Press(Screen(BoxAt()));
        input.Step(2);
        // Read while the finger still holds the straw, because after the release it may be used up
        // within a few frames. Callers that expect that check only that a straw came out.
        FruitAnimalsStraw* straw = box->strawInstance.get();
        input.MoveTo(Screen(to));
        input.Step(2);
        input.Release(Screen(to));
        input.Step();
        return straw;
    }

    engine::testing::Game game{minigametest::Options()};
    engine::InputSimulator input;
    FruitAnimalsManager* manager = nullptr;
    FruitAnimalsStraws* box = nullptr;
    ChallengeAsset::Challenge* challenge = nullptr;
};

// Twelve layouts are drawn, since a single one could be distinct and hold the banana by luck.
TEST_F(FruitBowl, EveryLayoutHoldsDistinctFruitsAndTheAskedOneWhateverTheCaseOfItsName) {
    // The template named in another case than the picture's name: the match ignores case.
    engine::GameObject* banana = nullptr;
    for (auto& t : manager->fruitObjects)
        if (t->GetComponent<FruitAnimalFruit>()->thisFruit == FruitAnimalFruits::Banana) banana = t.get();
    ASSERT_NE(banana, nullptr);
    std::string name = banana->name;
    banana->name = "bANANA";
    for (int round = 0; round < 12; ++round) {
        manager->ResetGame();
        // One frame lets the old fruits go and the new ones settle before the slots are read.
        game.StepFrames(1);
        std::set<FruitAnimalFruits> kinds;
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_NE(Fruit(i), nullptr);
            kinds.insert(Fruit(i)->thisFruit);
        }
        // A set keeps one of each kind, so three slots give a size of 3 only when no two fruits
        // are alike.
        EXPECT_EQ(kinds.size(), 3u) << "round " << round;
        EXPECT_TRUE(kinds.count(FruitAnimalFruits::Banana)) << "round " << round;
    }
    banana->name = name;
}

// Plays a full round from fruit to animal and back to a new table, after a first drop that misses
// the box and must change nothing.
TEST_F(FruitBowl, AFruitDroppedOnTheStrawBoxBecomesItsAnimalAndATapOnTheAnimalBringsNewFruits) {
    FruitAnimalFruit* banana = FruitOfKind(FruitAnimalFruits::Banana);
    ASSERT_NE(banana, nullptr);
    Vector3 home = banana->transform()->position();
    engine::GameObject* animal = banana->FruitAnimalStrawAnimal.get();
    ASSERT_NE(animal, nullptr);
    // The animal exists from the start, hidden, and is revealed later instead of being created at
    // the drop.
    EXPECT_FALSE(animal->activeInHierarchy());

    // Let go beside the box: only home again.
    Drag(home, BoxAt() + Vector3{-2.2f, 1.5f, 0});
    EXPECT_EQ(banana->transform()->position(), home);
    EXPECT_TRUE(TableShown());

    Drag(home, BoxAt());
    EXPECT_TRUE(animal->activeInHierarchy());
    // The slots are hidden in the same moment, and a child of a hidden slot would not show. Moving
    // the animal to the holder keeps it visible.
    EXPECT_EQ(animal->transform()->parent(), manager->FruitAnimalHolder());
    EXPECT_EQ(animal->transform()->localPosition(), (Vector3{1, -1, 0}));
    EXPECT_EQ(Playing("FruitAnimalsTaDa"), 1);
    EXPECT_TRUE(manager->particleObject->activeSelf());
    // Checked one by one, since the helper for the whole table would already answer false with a
    // single slot hidden.
    for (auto& slot : manager->fruitSlots) EXPECT_FALSE(slot->gameObject()->activeSelf());
    EXPECT_FALSE(manager->strawsObject->activeSelf());
    EXPECT_EQ(minigametest::Flags(*challenge), "1") << "the banana animal";
    game.StepSeconds(0.3);
    EXPECT_TRUE(manager->bunnoController->animator->IsInState("ImitateDinosaur"));
    // Adds up to 1.1 s since the drop, just past the sparkle's second.
    game.StepSeconds(0.8);
    EXPECT_FALSE(manager->particleObject->activeSelf()) << "the sparkle lasts a second";

    input.Tap(Screen(animal->transform()->position()));
    input.Step(2);
    EXPECT_FALSE(animal->activeSelf());
    EXPECT_EQ(Playing("FruitAnimalsPop"), 1);
    EXPECT_TRUE(TableShown());
    // The lookup passes over fruits that are being destroyed, so a hit here is a fruit of the new
    // layout.
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(Fruit(i), nullptr) << "new fruit in slot " << i;
}

// The other way to make an animal: the straw goes to the fruit. Before that, the test presses the
// box twice to see that a straw still falling keeps a second one from coming out.
TEST_F(FruitBowl, AStrawCarriedOutOfTheBoxOntoAFruitMakesItsAnimalAndGoes) {
    FruitAnimalFruit* fruit = Fruit(0);
    // The layout decides which fruit lies in the first slot, so the kind is noted here and the
    // expected flag at the end follows from it.
    FruitAnimalFruits kind = fruit->thisFruit;
    input.Press(Screen(BoxAt()));
    input.Step(2);
    FruitAnimalsStraw* straw = box->strawInstance.get();
    ASSERT_NE(straw, nullptr);
    EXPECT_EQ(Playing("FruitAnimalsPop"), 1);
    input.Release(Screen(BoxAt()));
    input.Press(Screen(BoxAt()));
    input.Step(2);
    EXPECT_EQ(engine::FindObjectsOfType<FruitAnimalsStraw>().size(), 1u) << "one straw at a time";
    input.Release(Screen(BoxAt()));
    // A little more than the 1.5 s a straw lasts after its release, so the box is free for the
    // next pull.
    game.StepSeconds(1.6);
    EXPECT_FALSE(box->strawInstance) << "dropped on its box it only falls away";

    straw = PullStrawTo(fruit->transform()->position());
    ASSERT_NE(straw, nullptr);
    game.StepFrames(3);
    EXPECT_FALSE(engine::FindObjectOfType<FruitAnimalsStraw>()) << "used up";
    engine::GameObject* animal = fruit->FruitAnimalStrawAnimal.get();
    EXPECT_TRUE(animal->activeInHierarchy());
    EXPECT_EQ(animal->transform()->parent(), manager->FruitAnimalHolder());
    EXPECT_FALSE(manager->strawsObject->activeSelf());
    EXPECT_EQ(minigametest::Flags(*challenge), kind == FruitAnimalFruits::Banana ? "1" : "0");
}

// Both cases put the fruit in the falling straw's way at the same distance. What differs is
// whether the straw had already met the box, which uses up its one chance.
TEST_F(FruitBowl, OnlyAStrawsFirstTouchAfterTheReleaseCounts) {
    struct Case {
        const char* name;
        bool overBox;  // let go over its box (a first touch that is no fruit) or over nothing
        bool combines;
    };
    for (Case c : {Case{"over nothing", false, true}, Case{"over the box", true, false}}) {
        SCOPED_TRACE(c.name);
        manager->ResetGame();
        // Longer than a loose straw lasts, so the one from the round before is gone and the box
        // can give a new one.
        game.StepSeconds(1.6);
        FruitAnimalFruit* fruit = Fruit(1);
        Vector3 to = c.overBox ? BoxAt() : Vector3{0.0f, 2.5f, 0};
        FruitAnimalsStraw* straw = PullStrawTo(to);
        ASSERT_NE(straw, nullptr);
        game.StepFrames(3);
        // The fruit put in the straw's way as it falls (the point of the case, not a finger).
        fruit->transform()->SetPosition(straw->transform()->position() + Vector3{0, -0.2f, 0});
        game.StepFrames(3);
        EXPECT_EQ(fruit->FruitAnimalStrawAnimal->activeInHierarchy(), c.combines);
        // The box hides when an animal is made, so it must still be shown in the case where
        // nothing combined.
        EXPECT_EQ(manager->strawsObject->activeSelf(), !c.combines);
    }
}

TEST_F(FruitBowl, AStrawLetGoOverNothingIsGoneOneAndAHalfRealSecondsLaterUnlessTakenAgain) {
    // With the scale at 0 the straw does not fall, so it can be grabbed again where it was left,
    // and a countdown in game time would not advance at all.
    engine::Time::SetTimeScale(0);  // a paused game: the straw hangs where it was let go
    Vector3 air{0.5f, 2.5f, 0};
    FruitAnimalsStraw* straw = PullStrawTo(air);
    ASSERT_NE(straw, nullptr);
    for (int i = 0; i < 60; ++i) game.Step();
    ASSERT_TRUE(box->strawInstance);
    // Takes the straw again about a second into its countdown. The 120 frames that follow go well
    // past the old deadline, so a countdown that was not cancelled would remove it from the
    // finger.
    input.Press(Screen(straw->transform()->position()));  // taken again before it went
    for (int i = 0; i < 120; ++i) game.Step();
    EXPECT_TRUE(box->strawInstance) << "held, it stays";
    input.Release(Screen(straw->transform()->position()));
    // At sixty frames a second, 84 frames are 1.4 s and the 8 below bring it to 1.53 s, so the
    // straw has to go between these two checks. The time counts from the second release.
    for (int i = 0; i < 84; ++i) game.Step();
    EXPECT_TRUE(box->strawInstance);
    for (int i = 0; i < 8; ++i) game.Step();
    EXPECT_FALSE(box->strawInstance) << "1.5 s of real time after the release";
    // The scale is global, so it goes back to normal for the tests that follow.
    engine::Time::SetTimeScale(1);
}

// The straw is let go first and the box is hidden while it falls. Its removal must not depend on
// the box being active, and the box must notice that it is gone, or it would refuse a new one
// later.
TEST_F(FruitBowl, AStrawStillFallingWhenTheBoxHidesGoesAllTheSameAndTheBoxGivesANewOne) {
    FruitAnimalsStraw* straw = PullStrawTo({0.5f, 2.5f, 0});
    ASSERT_NE(straw, nullptr);
    FruitAnimalFruit* fruit = Fruit(0);
    Drag(fruit->transform()->position(), BoxAt());  // an animal: the box hides while the straw falls
    ASSERT_FALSE(manager->strawsObject->activeSelf());
    game.StepSeconds(1.6);
    EXPECT_FALSE(box->strawInstance) << "gone on time while the box was hidden";

    // A tap on the animal is what brings the box back, so the test can pull from it again.
    input.Tap(Screen(fruit->FruitAnimalStrawAnimal->transform()->position()));
    input.Step(2);
    ASSERT_TRUE(manager->strawsObject->activeSelf());
    input.Press(Screen(BoxAt()));
    input.Step(2);
    EXPECT_TRUE(box->strawInstance) << "the box gives a new straw";
    input.Release(Screen(BoxAt()));
}

TEST_F(FruitBowl, TooFewFruitsOrAnimalPicturesAreLoggedAndTheBowlPlaysOn) {
    engine::LogCapture log;
    // Leaves a single template for three slots. Distinct fruits are impossible then, and the
    // layout repeats the one it has.
    manager->fruitObjects.resize(1);
    manager->ResetGame();
    game.StepFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FruitAnimals/FruitAnimals: fruitObjects has 1"));
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(Fruit(i), nullptr);
        EXPECT_EQ(Fruit(i)->thisFruit, FruitAnimalFruits::Orange) << "the one fruit in every slot";
    }

    // Takes away the pictures but not the fruits, so the next drop has an animal to make and no
    // picture for it.
    manager->toothpickAnimals.clear();
    Drag(Fruit(0)->transform()->position(), BoxAt());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "toothpickAnimals has no picture for Orange"));
    EXPECT_FALSE(manager->strawsObject->activeSelf()) << "the animal is made all the same";
    // The orange is not the asked fruit, so its animal earns nothing.
    EXPECT_EQ(minigametest::Flags(*challenge), "0");

    manager->fruitObjects.clear();
    manager->ResetGame();
    game.StepFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fruitObjects holds no fruit"));
    // With no template left the slots stay empty, and the reset still runs to its end.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Fruit(i), nullptr);
}

}  // namespace

// The same game reached through the kitchen, with the hint, the saved photo and the unboxing that
// the fixture above leaves out.
TEST(FruitAnimalsFromTheKitchen, TheBadgeOpensTheFruitBowlAndTheBananaAnimalEarnsThePhoto) {
    House h("Kitchen");
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    Shot("fruit-0-kitchen.png");
    engine::GameObject::Create("Hints")->AddComponent<FTUManager>();
    // Started before the game opens, so the hint is caught whenever it appears during the wait.
    engine::LogCapture log;
    ASSERT_TRUE(h.Enter("Trigger_FruitAnimals", "FruitAnimals"));
    h.game.StepSeconds(1.5);
    EXPECT_TRUE(log.Contains("Showing FTU for FruitAnimals")) << "the hint hand shows how to start";
    h.game.StepSeconds(0.8);
    Shot("fruit-1-hint.png");
    auto* manager = dynamic_cast<FruitAnimalsManager*>(Minigame::Instance());
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(engine::GameObject::Find("ComingSoon"));
    ChallengeAsset::Challenge* challenge = manager->GetChallenge();
    ASSERT_NE(challenge, nullptr);

    // The search is written out here because the fixture's helper needs its own manager, and this
    // test has only the one from the house.
    FruitAnimalFruit* banana = nullptr;
    for (auto& slot : manager->fruitSlots)
        if (FruitAnimalFruit* f = FruitIn(slot.get()); f && f->thisFruit == FruitAnimalFruits::Banana) banana = f;
    ASSERT_NE(banana, nullptr) << "the asked fruit is in the bowl";
    engine::Vector3 boxAt = manager->strawsObject->transform()->position();
    // The press, the move and the release are separate steps so that a picture can be taken while
    // the straw is still in the finger.
    h.input.Press(Screen(boxAt));
    h.game.StepFrames(2);
    h.input.MoveTo(Screen(banana->transform()->position()));
    h.game.StepFrames(2);
    Shot("fruit-2-straw.png");
    h.input.Release(Screen(banana->transform()->position()));
    // A few frames for the straw to touch the fruit after the release, as it is that touch that
    // makes the animal.
    h.game.StepFrames(4);
    EXPECT_TRUE(challenge->IsChallengeComplete());
    h.game.StepSeconds(0.5);
    Shot("fruit-3-animal.png");

    auto* box = TapBubbleToUnbox(h.game, h.input);
    ASSERT_NE(box, nullptr) << "the photo is unboxed";
    // Gives the unboxing time to play before its picture is taken; the panel must still be open
    // after it.
    h.game.StepFrames(150);
    Shot("fruit-4-unboxing.png");
    EXPECT_TRUE(box->isActiveAndEnabled()) << "the photo is unboxed";
    EXPECT_TRUE(Quillforge::QFPlayerPrefs::GetBool("Challenges/FruitAnimals/0"));
}
