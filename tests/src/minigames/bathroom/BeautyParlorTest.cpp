// The beauty parlour as a child plays it: items dragged from the four trays onto Tolla change her hair,
// colour it, add pipe cleaners and swap headbands on both views of her, and each tray offers a new item,
// the one the photo asks for first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "../MinigameTestUtil.h"
#include "engine/art/Png.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/RenderService.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "src/minigames/bathroom/BeautyParlorBeautyItem.h"
#include "src/minigames/bathroom/BeautyParlorTolla.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/shell/ui/panels/PanelManager.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using minigametest::DragTo;
using minigametest::House;
using minigametest::Playing;
using minigametest::Screen;
using minigametest::Shot;
using Item = BeautyParlorItemStruct;
using Type = BeautyParlorItemStruct::BeautyParlorItemType;

namespace {

// An item may have no sprite; it then reads as "none" and can be compared like any other.
std::string Name(const engine::Sprite* s) { return s ? s->name() : "none"; }
// Gives the name of what a slot shows, or "none" for a slot that shows nothing.
std::string Shown(engine::Skeleton* rig, const char* slot) { return rig->GetAttachment(slot).value_or("none"); }

// The names of the active objects of a list.
std::set<std::string> Active(const BeautyParlorTolla::Objects& objects) {
    // Being a set, it counts equal names once. The two views of Tolla can hold objects of the same
    // name, so one pipe cleaner shown on both gives a size of 1.
    std::set<std::string> out;
    for (const auto& o : objects)
        if (o && o->activeSelf()) out.insert(o->name);
    return out;
}

// Returns null if either the object or its component is missing, which lets the callers assert on
// it.
BeautyParlorBeautyItem* Tray(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<BeautyParlorBeautyItem>() : nullptr;
}

// Opens the parlour by itself and looks up what the tests need: Tolla, her back and front rigs,
// and the four trays. Each test gets a fresh scene, so changed pools and hair do not carry over.
class Parlour : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before the scene opens, because the trays already draw their first items at
        // random while it starts.
        engine::Random::InitState(8);
        minigametest::OpenAlone(game, "BeautyParlor");
        tolla = BeautyParlorTolla::Instance();
        ASSERT_NE(tolla, nullptr);
        back = tolla->TollaSpineRingGirlHair.get();
        front = tolla->TollaSpineNormal.get();
        ASSERT_TRUE(back && front);
        style = Tray("HairStyleTray");
        colour = Tray("HairColourTray");
        pipe = Tray("PipeCleanerTray");
        band = Tray("HeadbandTray");
        ASSERT_TRUE(style && colour && pipe && band);
    }
    // Puts the item of that sprite on the tray, as a refill would: the tray's old item goes back to the pool.
    void Offer(BeautyParlorBeautyItem* tray, const std::string& sprite) {
        // An item on the tray is not in the pool, so without this early return the search below
        // would fail for it.
        if (Name(tray->GetCurrentItem().itemSprite) == sprite) return;
        // A reference, so that the changes below reach Tolla's own pool and not a copy.
        std::vector<Item>& pool = *tolla->PoolOf(tray->GetCurrentItem().itemType);
        auto it = std::find_if(pool.begin(), pool.end(), [&](const Item& i) { return Name(i.itemSprite) == sprite; });
        // A failed assertion in a helper ends only the helper; the test itself goes on with the
        // tray unchanged.
        ASSERT_NE(it, pool.end()) << sprite;
        // Copied out first, since erasing ends the life of the item the iterator points to.
        Item wanted = *it;
        pool.erase(it);
        // One item out and one in keeps the pool at its size and each item in exactly one place,
        // on the tray or in the pool.
        pool.push_back(tray->GetCurrentItem());
        tray->SetCurrentItem(wanted);
    }
    ChallengeAsset::Challenge* Challenge() { return Minigame::Instance()->GetChallenge(); }

    engine::testing::Game game{minigametest::Options()};
    engine::InputSimulator input;
    // These pointers are borrowed from the loaded scene and filled in by SetUp; the fixture does
    // not own them.
    BeautyParlorTolla* tolla = nullptr;
    engine::Skeleton* back = nullptr;
    engine::Skeleton* front = nullptr;
    BeautyParlorBeautyItem *style = nullptr, *colour = nullptr, *pipe = nullptr, *band = nullptr;
};

TEST_F(Parlour, TollaStartsInTheTraysFirstItemsAndTheTraysOfferFreshOnes) {
    for (engine::Skeleton* rig : {back, front}) {
        EXPECT_EQ(Shown(rig, "Hair"), "Everyday");
        EXPECT_EQ(Shown(rig, "Hair_fringe"), "EverydayFringe");
    }
    EXPECT_EQ(Shown(back, "Hair_Back"), "EverydayBack");
    EXPECT_EQ(Shown(back, "Shirt"), "Tolla_ShirtBack");
    EXPECT_EQ(Shown(front, "Shirt"), "none") << "only the back view wears the shirt's back";
    EXPECT_EQ(Shown(front, "Head"), "HeadBare") << "the mirror shows the rig's hair, not the head's own";

    EXPECT_NE(Name(style->GetCurrentItem().itemSprite), "BeautyParlor_Hair_Everyday");
    // The everyday style was on the tray at the start, went onto Tolla and was swapped for
    // another, so it must count among the pool's four.
    EXPECT_EQ(tolla->possibleHairStyles.size(), 4u) << "the everyday style went back into the pool";
    for (BeautyParlorBeautyItem* tray : {colour, pipe, band}) {
        ASSERT_NE(tray->GetCurrentItem().itemSprite, nullptr) << tray->gameObject()->name << " got a real item";
        EXPECT_EQ(tray->itemRenderer->sprite, tray->GetCurrentItem().itemSprite);
    }
    // There are three colours: one lies on the tray and two are in the pool. A blank item put back
    // by mistake would make it three.
    EXPECT_EQ(tolla->possibleHairColors.size(), 2u) << "the blank first colour returns nothing to the pool";
    EXPECT_TRUE(Active(tolla->hairObjects).empty());
    EXPECT_TRUE(Active(tolla->rigHeadbands).empty());
}

TEST_F(Parlour, ARefillOffersWhatThePhotoAsksForAndNeverTheItemJustUsed) {
    ASSERT_FALSE(Challenge()->IsChallengeComplete());
    // The round with the open challenge has to come first, since the second marks the steps
    // complete and nothing resets them.
    for (bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "pink asked for" : "challenge done");
        if (!asked)
            for (auto& step : Challenge()->challengeSteps) step.complete = true;
        std::set<std::string> offered;
        Item onTray = colour->GetCurrentItem();
        for (int refill = 0; refill < 40; ++refill) {
            // Hands the used item back and takes the next one. Only the local copy moves on; the
            // tray itself is left alone.
            Item next = tolla->SwapItemInAndOutOfPossibleItems(onTray);
            EXPECT_NE(Name(next.itemSprite), Name(onTray.itemSprite)) << "refill " << refill;
            // Whenever pink is not on the tray it is in the pool, so it must come next. After pink
            // itself something else has to follow, which makes the offers alternate between pink
            // and another colour.
            if (asked && Name(onTray.itemSprite) != "BeautyParlor_Colour_Pink") {
                EXPECT_EQ(Name(next.itemSprite), "BeautyParlor_Colour_Pink") << "refill " << refill;
            }
            // Each refill returns one item and takes one, so the pool neither grows nor shrinks
            // over the 40 rounds.
            EXPECT_EQ(tolla->possibleHairColors.size(), 2u);
            offered.insert(Name(next.itemSprite));
            onTray = next;
        }
        EXPECT_EQ(offered.size(), 3u) << "every colour comes round";
    }
}

TEST_F(Parlour, AnEmptyPoolLeavesTheTrayItsItemAndTollaStillTakesIt) {
    // Offer searches the pool, so the star has to be put on the tray before the pool is emptied.
    Offer(pipe, "BeautyParlor_PipeCleaner_Star");
    tolla->possiblePipeCleaners.clear();
    // With nothing to swap in, the tray must keep its item instead of going blank, and the item
    // must still take effect on Tolla.
    tolla->UseItemOnTolla(pipe);
    EXPECT_EQ(Name(pipe->GetCurrentItem().itemSprite), "BeautyParlor_PipeCleaner_Star");
    EXPECT_TRUE(tolla->possiblePipeCleaners.empty()) << "the item on the tray is not in the pool as well";
    EXPECT_EQ(Active(tolla->rigPipecleaners).size(), 1u) << "one name, shown on both views";
    // An empty pool and the error type both answer with no value, so a caller has to check before
    // using the result.
    EXPECT_FALSE(tolla->GetRandomItemFromList(Type::PipeCleaner).has_value());
    EXPECT_FALSE(tolla->GetRandomItemFromList(Type::error).has_value());
}

TEST_F(Parlour, AHairColourShowsTheObjectsOfItsLastNamePartAndClearsTheRigHair) {
    // Objects of a test's own names: the last "_" part is the colour, a name without "_" is a colour itself.
    BeautyParlorTolla::Objects made;
    // The names test the matching rule. Hair_Hot_Pink ends in the part "Pink" and matches, while
    // PinkHair_Pinkish contains the word twice but ends in "Pinkish" and must stay hidden. Hair_
    // has nothing after its underscore, so it matches only a dye that ends the same way.
    for (const char* n : {"Hair_Pink", "Hair_Hot_Pink", "Hair_Blue", "Pink", "Hair_", "PinkHair_Pinkish"})
        made.emplace_back(engine::GameObject::Create(n));
    // The copied list refers to the same objects, so looking through "made" later shows what Tolla
    // switched on or off.
    tolla->hairObjects = made;
    // Emptied so that the parlour's own fringe and back hair take no part in this test.
    tolla->fringeObjects.clear();
    tolla->hairBackObjects.clear();
    struct Case { const char* sprite; std::set<std::string> shown; };
    // The cases run on one another's results without a reset. Blue after pink therefore also
    // proves that the earlier objects are hidden again, and green, which matches nothing, must
    // leave none showing.
    for (const Case& c : {Case{"Dye_Pink", {"Hair_Pink", "Hair_Hot_Pink", "Pink"}}, Case{"Dye_Blue", {"Hair_Blue"}},
                          Case{"Pink", {"Hair_Pink", "Hair_Hot_Pink", "Pink"}}, Case{"Dye_", {"Hair_"}},
                          Case{"Dye_Green", {}}}) {
        SCOPED_TRACE(c.sprite);
        Item dye(Type::HairColor, engine::Sprite::Placeholder(c.sprite), "", "", "");
        tolla->SetAttachment(dye, "", "", "", nullptr, false);
        EXPECT_EQ(Active(made), c.shown);
        // The dyed hair is made of separate objects, so the rig's own hair must go from all three
        // slots on both views, or both would show at once.
        for (engine::Skeleton* rig : {back, front})
            for (const char* slot : {"Hair_Back", "Hair", "Hair_fringe"}) EXPECT_EQ(Shown(rig, slot), "none") << slot;
    }
}

TEST_F(Parlour, PipeCleanersAddUpHeadbandsReplaceEachOtherAndAHairstyleHidesTheColour) {
    // Offers the item first, so that it need not wait for a random draw, and then uses it as a
    // drop on Tolla would.
    auto use = [&](BeautyParlorBeautyItem* tray, const char* sprite) {
        Offer(tray, sprite);
        tolla->UseItemOnTolla(tray);
    };
    use(pipe, "BeautyParlor_PipeCleaner_Star");
    use(pipe, "BeautyParlor_PipeCleaner_Heart");
    EXPECT_EQ(Active(tolla->rigPipecleaners),
              (std::set<std::string>{"BeautyParlor_PipeCleaner_Star", "BeautyParlor_PipeCleaner_Heart"}));

    use(band, "BeautyParlor_Headband_Bow");
    use(band, "BeautyParlor_Headband_Crown");
    EXPECT_EQ(Active(tolla->rigHeadbands), std::set<std::string>{"BeautyParlor_Headband_Crown"});
    // The back view has objects of its own, named with a "_Back" ending, and has to follow the
    // front one.
    EXPECT_EQ(Active(tolla->backRigHeadbands), std::set<std::string>{"BeautyParlor_Headband_Crown_Back"});

    use(colour, "BeautyParlor_Colour_Purple");
    // One list holds the hair of both views, so a single colour switches on two objects.
    EXPECT_EQ(Active(tolla->hairObjects), (std::set<std::string>{"FrontHair_Purple", "BackHair_Purple"}));
    EXPECT_EQ(Active(tolla->fringeObjects), std::set<std::string>{"Fringe_Purple"});
    // The dye also took the everyday hair off the rig.
    EXPECT_EQ(Shown(front, "Hair"), "none");

    use(style, "BeautyParlor_Hair_Bun");
    // A new style reverses the dye: the coloured objects go, and the rig's own slots are filled
    // again below.
    EXPECT_TRUE(Active(tolla->hairObjects).empty() && Active(tolla->fringeObjects).empty() &&
                Active(tolla->hairBackObjects).empty());
    EXPECT_EQ(Shown(back, "Hair_Back"), "BunBack");
    EXPECT_EQ(Shown(front, "Hair"), "Bun");
    EXPECT_EQ(Shown(front, "Hair_fringe"), "BunFringe");
    EXPECT_EQ(Active(tolla->rigPipecleaners).size(), 2u) << "the ornaments stay through a new hairstyle";
}

TEST_F(Parlour, ADragOntoTollaRestylesHerAndOnlyThere) {
    // A copy, because the tray replaces its item as soon as that one is used.
    Item offered = style->GetCurrentItem();
    Vector3 home = style->transform()->position();
    DragTo(input, style, {4.2f, 4.2f, 0});  // the wall beside the mirror
    EXPECT_EQ(style->GetCurrentItem(), offered) << "nothing used off Tolla";
    // A piece let go in the wrong place returns to its tray, and so does a used one further down,
    // ready with the new item.
    EXPECT_EQ(style->transform()->position(), home);
    EXPECT_EQ(Shown(front, "Hair"), "Everyday");

    DragTo(input, style, {0, 1.8f, 0});  // her face in the mirror
    // An item carries separate names for the two directions: the forward one fills the hair slot
    // seen here and the backward one the Hair_Back slot.
    EXPECT_EQ(Shown(front, "Hair"), offered.attachmentNameForward);
    EXPECT_EQ(Shown(back, "Hair_Back"), offered.attachmentNameBackward);
    EXPECT_FALSE(style->GetCurrentItem() == offered);
    EXPECT_EQ(style->transform()->position(), home);
    EXPECT_EQ(Playing("Swish"), 1);
    // The reaction comes a few frames after the swish of the drop.
    game.StepFrames(12);
    // Either sound may be picked, so the two counts are added. A sum of 2 would mean that each
    // view had played its own.
    EXPECT_EQ(Playing("Aww") + Playing("Wow"), 1) << "she admires herself, once for both views";
    for (auto* driver : {tolla->tollaBackAnimator.get(), tolla->tollaFrontAnimator.get()}) {
        // The animation is chosen from two as well, so either state is accepted on each view.
        std::string state = driver->animator->CurrentStateName();
        EXPECT_TRUE(state == "BPAwwTrigger" || state == "BPWowTrigger") << state;
    }

    DragTo(input, pipe, {0, -3.5f, 0});  // the back of her head
    EXPECT_EQ(Active(tolla->rigPipecleaners).size(), 1u);
    EXPECT_EQ(Playing("Ting"), 1);
}

TEST_F(Parlour, AnAttachmentTheRigLacksIsLoggedWithTheSceneAndTheHairStays) {
    engine::LogCapture log;
    // A style with one name the rig lacks, one it has, and none for the back, so a single call
    // covers all three situations.
    Item odd(Type::HairStyle, engine::Sprite::Placeholder("Style_Odd"), "Mohawk", "EverydayFringe", "");
    tolla->SetAttachment(odd, odd.attachmentNameForward, odd.attachmentNameForwardSecond, "", nullptr, false);
    // The unknown name must leave the slot as it was. Clearing it first and then failing would
    // leave Tolla bald.
    EXPECT_EQ(Shown(front, "Hair"), "Everyday");
    EXPECT_TRUE(log.Contains("BeautyParlor/Tolla: rig \"Tolla\" cannot show \"Mohawk\" in slot \"Hair\""));
    EXPECT_EQ(Shown(back, "Hair_Back"), "none") << "an empty name still clears its slot";
}

}  // namespace

// Tolla's everyday rig carries the parlour's hair slots empty, so she looks as before in the house: her own
// parts keep their draw order, the hair behind her, the fringe and headband in front of her face.
TEST(TollasRig, TheHairSlotsAreEmptyAndHerOwnPartsKeepTheirOrder) {
    engine::testing::Game game{minigametest::Options()};
    // The rig is read from the prefab itself, without a scene, so these are its values before any
    // minigame has touched it.
    engine::GameObject* tolla = engine::Resources::LoadPrefab("Characters/Tolla");
    ASSERT_NE(tolla, nullptr);
    auto* rig = tolla->GetComponent<engine::Skeleton>();
    ASSERT_NE(rig, nullptr);
    // The order rises by one with each name, from 20 for Tail and 21 for Body up to 27 for
    // HeldItem. The list must stay in drawing order.
    int order = 20;
    for (const char* part : {"Tail", "Body", "Head", "Skirt", "ArmLeft", "ArmRight", "Hair_front", "HeldItem"})
        EXPECT_EQ(rig->FindSlot(part)->sortingOrder, order++) << part;
    for (const char* slot : {"Hair_Back", "Hair", "Shirt", "Hat_behindFringe", "Hair_fringe"}) {
        // Checked on its own first, so that a slot that does not exist is not mistaken for an
        // empty one.
        ASSERT_NE(rig->FindSlot(slot), nullptr) << slot;
        EXPECT_EQ(rig->GetAttachment(slot), std::nullopt) << slot;
    }
    // From back to front this gives hair, body, head, the headband's slot and then the fringe.
    EXPECT_LT(rig->FindSlot("Hair")->sortingOrder, rig->FindSlot("Body")->sortingOrder);
    EXPECT_GT(rig->FindSlot("Hair_fringe")->sortingOrder, rig->FindSlot("Hat_behindFringe")->sortingOrder);
    EXPECT_GT(rig->FindSlot("Hat_behindFringe")->sortingOrder, rig->FindSlot("Head")->sortingOrder);
    EXPECT_EQ(rig->GetAttachment("Head"), "Head");
}

TEST(BeautyParlorFromTheBathroom, PinkHairAndTheCrownEarnThePhoto) {
    // Seeded before the house is built, so that the run draws the same items each time.
    engine::Random::InitState(23);
    House h("Bathroom");
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    Shot("parlour-0-bathroom.png");
    // The badge stands on the vanity by the clam shell.
    engine::GameObject* badge = h.Middle("Trigger_BeautyParlor");
    engine::GameObject* vanity = h.Middle("Vanity");
    ASSERT_TRUE(badge && vanity);
    // Only the horizontal places are compared, within 20 units on the screen, as the two may
    // differ in height.
    EXPECT_NEAR(House::ScreenOf(badge->transform()->position()).x,
                House::ScreenOf(vanity->transform()->position()).x, 20.0f);
    ASSERT_TRUE(h.Enter("Trigger_BeautyParlor", "BeautyParlor"));
    h.game.StepSeconds(1.0);
    EXPECT_FALSE(engine::GameObject::Find("ComingSoon"));
    EXPECT_EQ(Quillforge::QFPlayerPrefs::GetInt("Minigame/Entered/BeautyParlor"), 1);
    ChallengeAsset::Challenge* challenge = Minigame::Instance()->GetChallenge();
    ASSERT_NE(challenge, nullptr);
    Shot("parlour-1-start.png");

    // The trays offer what the photo asks for; a child drags each onto Tolla.
    BeautyParlorBeautyItem* colour = Tray("HairColourTray");
    BeautyParlorBeautyItem* band = Tray("HeadbandTray");
    ASSERT_TRUE(colour && band);
    // Both trays must show the wanted items from the start, although they are filled by random
    // draws, because an open challenge's item goes first.
    EXPECT_EQ(Name(colour->GetCurrentItem().itemSprite), "BeautyParlor_Colour_Pink");
    EXPECT_EQ(Name(band->GetCurrentItem().itemSprite), "BeautyParlor_Headband_Crown");
    // Pink is dropped on the face and the crown, below, on the back of her head, so both views are
    // used as targets.
    DragTo(h.input, colour, {0, 1.8f, 0});
    h.game.StepSeconds(1.0);
    EXPECT_FALSE(challenge->IsChallengeComplete()) << "the crown is still missing";
    DragTo(h.input, band, {0, -3.0f, 0});
    h.game.StepSeconds(1.5);
    EXPECT_TRUE(challenge->IsChallengeComplete());
    EXPECT_TRUE(engine::GameObject::Find("FrontHair_Pink")->activeSelf());
    EXPECT_TRUE(engine::GameObject::Find("BeautyParlor_Headband_Crown")->activeSelf());
    Shot("parlour-2-pink-crown.png");

    // The back button unboxes the finished photo first, then leaves.
    bool ended = false;
    // Subscribed before leaving, since the event is raised on the way out. Comparing the id makes
    // an event for another minigame count as a miss.
    Minigame::Instance()->MinigameEnd.Add([&](MinigameID id) { ended = id == MinigameID::BeautyParlor; });
    PanelManager::Instance()->GetPanel<MinigamePanel>()->BackButtonPressed();
    h.game.StepFrames(2);
    auto* box = PanelManager::Instance()->GetPanel<BoxDeliveryPanel>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isActiveAndEnabled()) << "the photo is unboxed";
    Shot("parlour-3-unboxing.png");
    // The three actions in the order the box allows them. Waiting 90 frames, about 1.5 s, before
    // each gives the previous animation time to unlock it; an action that comes too early is
    // ignored, and the box would then never close.
    for (auto step : {&BoxDeliveryPanel::OpenDoor, &BoxDeliveryPanel::OpenBox, &BoxDeliveryPanel::ClosePolaroid}) {
        h.game.StepFrames(90);  // real time: the game stands still under the unboxing
        (box->*step)();
    }
    EXPECT_TRUE(h.StepUntilActive("Bathroom"));
    EXPECT_TRUE(challenge->Rewarded());
    EXPECT_TRUE(ended) << "leaving raises the ended event with the parlour's id";
}
