// The kitchen's storage props in the shipped kitchen, three copies: the fridge and its shelves, the
// see-through cupboard, the drinks fridge, the tea cup and the cupcake.
#include <gtest/gtest.h>

#include "PropsTestUtil.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "src/decorating/MetagameRealItemIdentifier.h"
#include "src/props/CupcakeSprinkleCombiner.h"
#include "src/props/Fridge.h"
#include "src/props/RefridgeratorEvents.h"
#include "src/props/TeaCupFiller.h"
#include "src/props/TransparentCupboardEvents.h"
#include "src/shell/interaction/MoveableObject.h"

using namespace nookery;
using propstest::Versions;
using propstest::Visit;
using shelltest::House;

namespace {

// Tries out the kitchen's storage props and food in a room with three copies, and checks that
// opening, storing, filling and sprinkling reach every copy. Taps and carries are made on the
// middle copy, or a prop's method is called directly, and then the same prop is read in all
// copies. Doors are followed through their open flags as well as what can be seen: sprites,
// sorting layers and positions. The last test opens everything before scrolling, so that new
// copies have to take over the open state.
std::vector<bool> OpenStates(Visit& house) {
    std::vector<bool> out;
    for (Fridge* f : Versions<Fridge>(house, "Fridge")) out.push_back(f->open);
    return out;
}

const std::vector<bool> kAllOpen{true, true, true}, kAllShut{false, false, false};

}  // namespace

TEST(Fridge, ATapOpensAndClosesEveryCopyAndADragDoesNot) {
    Visit house("Kitchen");
    ASSERT_EQ(OpenStates(house), kAllShut);
    Fridge* middle = house.Middle("Fridge")->GetComponent<Fridge>();

    // The limit lies between 7.5 and 7.6 of sideways movement, in either direction. Each release
    // is also 5 higher than the press, which must not count: 7.5 across and 5 up is about 9 in a
    // straight line and still toggles.
    struct Case { float dx; bool toggles; } cases[] = {{0, true}, {7.5f, true}, {-7.5f, true}, {7.6f, false}, {-40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // Read anew for each case, because the cases build on one another: the first three leave
        // the fridge open, shut and open, and the two drags keep it open.
        bool before = middle->open;
        engine::ui::PointerEventData e;
        e.position = {300, 200};
        middle->OnPointerDown(e);
        e.position = {300 + c.dx, 205};
        middle->OnPointerUp(e);
        EXPECT_EQ(OpenStates(house), std::vector<bool>(3, c.toggles ? !before : before));
    }

    // A finger on the door, as a child plays it.
    bool before = middle->open;
    house.game.StepSeconds(1.1);
    house.Tap("Fridge");
    EXPECT_EQ(OpenStates(house), std::vector<bool>(3, !before));
    for (engine::GameObject* art : house.FirstInCopies("FridgeArt"))
        EXPECT_EQ(art->GetComponent<engine::SpriteRenderer>()->sprite->name(),
                  before ? "Kitchen_Fridge_Closed" : "Kitchen_Fridge_Open");
}

// The tutorial opens the fridge by calling it: the other copies must not be left shut.
TEST(Fridge, OpeningFromCodeOpensEveryCopyAndLaterTapsKeepThemTogether) {
    Visit house("Kitchen");
    // Opened through the first copy and not the middle one, so the change has to spread from a
    // copy that the later tap does not touch.
    house.InCopy(house.Room()->ActiveInstances().front().index, "Fridge")->GetComponent<Fridge>()->Open();
    EXPECT_EQ(OpenStates(house), kAllOpen);
    house.game.StepSeconds(1.1);
    house.Tap("Fridge");
    // A copy left shut by the call above would have been toggled open by this tap, so equal states
    // here show that they were together before it.
    EXPECT_EQ(OpenStates(house), kAllShut);
}

TEST(Fridge, ContentsShowOnlyWhileOpenAndNothingIsStoredWhileShut) {
    Visit house("Kitchen");
    auto fridges = Versions<Fridge>(house, "Fridge");
    ASSERT_EQ(fridges.size(), 3u);
    for (Fridge* f : fridges) {
        // Three items per fridge is the starting count on which the sums below are built.
        ASSERT_EQ(f->ObjectsInFridge.size(), 3u);
        for (auto& o : f->ObjectsInFridge) EXPECT_FALSE(o->gameObject()->activeSelf()) << o->gameObject()->name;
        for (auto& c : f->insideColliders) EXPECT_FALSE(c->enabled());
    }

    engine::Collider* apple = house.Middle("Apple")->GetComponent<MoveableObject>()->thisCollider.get();
    Fridge* middle = house.Middle("Fridge")->GetComponent<Fridge>();
    // Called directly with the apple's collider, as if it had entered the fridge. Being shut is
    // then the only reason to refuse it, because the same call succeeds once the fridge is open.
    middle->AddToFridge(apple);
    EXPECT_EQ(middle->ObjectsInFridge.size(), 3u) << "shut: not stored";

    middle->Open();
    // The items become loose bodies on opening, so they get 30 frames to fall or settle before the
    // ice cream's place is measured.
    house.game.StepFrames(30);
    for (Fridge* f : fridges) {
        for (auto& o : f->ObjectsInFridge) {
            EXPECT_TRUE(o->gameObject()->activeSelf()) << o->gameObject()->name;
            EXPECT_FALSE(o->GetRigidbody()->isKinematic());
        }
        for (auto& c : f->insideColliders) EXPECT_TRUE(c->enabled());
    }
    // The ice cream stands on its shelf inside the door.
    engine::GameObject* iceCream = house.Middle("IceCream");
    // Checks sideways and downwards together: an ice cream that slid off its shelf or dropped
    // through it would fail one of the two.
    EXPECT_NEAR(iceCream->transform()->position().x, house.Middle("Fridge")->transform()->position().x, 0.3f);
    EXPECT_GT(iceCream->transform()->position().y, -0.2f);

    middle->AddToFridge(apple);
    // The second call passes the same collider, as repeated contacts would. The count goes from 3
    // to 4 and must not reach 5.
    middle->AddToFridge(apple);
    EXPECT_EQ(middle->ObjectsInFridge.size(), 4u) << "open: stored once";
    // Set on the middle fridge just before the call, so the banana is turned away for its name
    // although the fridge is open.
    middle->objectsToIgnore = {"Banana"};
    middle->AddToFridge(house.Middle("Banana")->GetComponent<MoveableObject>()->thisCollider.get());
    EXPECT_EQ(middle->ObjectsInFridge.size(), 4u) << "ignored by name";
    middle->RemoveFromFridge(apple);
    EXPECT_EQ(middle->ObjectsInFridge.size(), 3u);
}

TEST(SeeThroughCupboard, AnItemStandsOnShelfZeroUnlessANearerShelfIsBelowIt) {
    Visit house("Kitchen");
    auto* cupboard = house.Middle("Cupboard")->GetComponent<TransparentCupboardEvents>();
    ASSERT_NE(cupboard, nullptr);
    ASSERT_EQ(cupboard->otherObjectDetectionColliders.size(), 2u);
    // Test points are worked out from the shelves' real positions, so the cases still hold if the
    // cupboard is moved in the scene.
    float x = house.Middle("Cupboard")->transform()->position().x;
    float low = cupboard->otherObjectDetectionColliders[0]->transform()->position().y;
    float high = cupboard->otherObjectDetectionColliders[1]->transform()->position().y;
    // With shelves at heights 0 and 2, a point at 2.4 is 0.4 from the high one and 2.4 from the
    // low one, so it gets shelf 1. At 1.9 the high shelf is nearer still, but it is not below the
    // point, so shelf 0 takes it. Moved 6 to the side, 2.4 gives distances of about 6.01 and 6.46,
    // and shelf 1 still wins.
    struct Case { float dx, y; int shelf; } cases[] = {
        {0, high + 0.4f, 1},   // above both: the high shelf is below it and nearer
        {0, high - 0.1f, 0},   // under the high shelf: only shelf 0 may take it, above or not
        {0, low - 1.0f, 0},    // below both
        {6, high + 0.4f, 1},   // far to the side, still nearer the high shelf
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(cupboard->ChooseShelf({x + c.dx, c.y, 0}), c.shelf);
    }
}

TEST(SeeThroughCupboard, ItsItemsWaitBehindTheDoorUntilItOpens) {
    Visit house("Kitchen");
    auto items = Versions<MoveableObject>(house, "Honey");
    ASSERT_EQ(items.size(), 3u);
    // Judges an item's layer by its first renderer only.
    auto layerOf = [](MoveableObject* m) { return m->GetObjectRenderers().front()->sortingLayerName(); };
    for (MoveableObject* m : items) {
        EXPECT_EQ(layerOf(m), "Background");
        EXPECT_EQ(m->GetSortingOrder(), 6) << "behind the door, on the background layer";
        // A kinematic body is not pulled down by gravity, so the honey keeps its place on the
        // shelf while the door is shut. Opening frees the body and turns its trigger on again.
        EXPECT_TRUE(m->GetRigidbody()->isKinematic());
        EXPECT_FALSE(m->thisTrigger->enabled());
    }
    float shelfTop = house.Middle("CupboardShelfLow")->transform()->position().y;
    EXPECT_GT(house.Middle("Honey")->transform()->position().y, shelfTop) << "stands on the low shelf";

    house.Tap("Cupboard");
    for (MoveableObject* m : items) {
        EXPECT_EQ(layerOf(m), "Foreground");
        EXPECT_FALSE(m->GetRigidbody()->isKinematic());
        EXPECT_TRUE(m->thisTrigger->enabled());
    }
    house.game.StepSeconds(1.1);
    house.Tap("Cupboard");
    // Shutting must send the honey back behind the door in every copy, not just bring it forward
    // once.
    for (MoveableObject* m : items) EXPECT_EQ(layerOf(m), "Background");
}

TEST(DrinksFridge, TheDoorSlidesThePaperFlipsAndTheTapAreaStaysPut) {
    Visit house("Kitchen");
    auto doors = Versions<RefridgeratorEvents>(house, "DrinksFridgeDoor");
    ASSERT_EQ(doors.size(), 3u);
    // Both positions are noted before the first tap. The door is expected to move away from its
    // own, while the touch area must end where it began.
    engine::Vector3 touch = house.Middle("DrinksFridgeTouch")->transform()->position();
    engine::Vector3 door = house.Middle("DrinksFridgeDoor")->transform()->position();
    house.TapBox(house.Middle("DrinksFridgeTouch"));
    for (RefridgeratorEvents* d : doors) {
        EXPECT_TRUE(d->isCupboardOpen);
        EXPECT_FALSE(d->PaperOnFridgeGO->activeSelf());
    }
    EXPECT_GT(house.Middle("DrinksFridgeDoor")->transform()->position().y, door.y + 0.5f) << "slid open";
    EXPECT_NEAR(house.Middle("DrinksFridgeTouch")->transform()->position().y, touch.y, 1e-4f);
    house.game.StepSeconds(1.1);
    house.TapBox(house.Middle("DrinksFridgeTouch"));
    for (RefridgeratorEvents* d : doors) EXPECT_FALSE(d->isCupboardOpen);
    // Opening and closing have to cancel out exactly, or the door would creep a little further
    // with each use.
    EXPECT_NEAR(house.Middle("DrinksFridgeDoor")->transform()->position().y, door.y, 1e-4f);

    // A third step would be out of bounds: logged, and the door stays.
    engine::LogCapture log;
    // The index is forced to 2 by hand, since the taps above do not bring it there. The log
    // capture has to exist before the call, or the message would be missed.
    doors[1]->indexOfCurrentTrigger = 2;
    doors[1]->HackFridgeIntoAppearingToNotMove(nullptr);
    EXPECT_TRUE(log.Contains("out of expected bounds. The number is: 2"));
}

TEST(TeaCup, FillsOnlyFromTheTeaPot) {
    Visit house("Kitchen");
    auto cups = Versions<TeaCupFiller>(house, "TeaCup");
    ASSERT_EQ(cups.size(), 3u);
    for (TeaCupFiller* c : cups) EXPECT_FALSE(c->IsFull());

    // Something else with a decor id is refused, with its id in the log.
    engine::GameObject* vase = house.Middle("Apple");
    // The apple is given the id "Vase", which differs from its object name. Finding "Vase" in the
    // log therefore proves that the id was written and not the name.
    auto* id = vase->AddComponent<MetagameRealItemIdentifier>();
    id->PlayerPrefID = "Vase";
    engine::LogCapture log;
    house.Middle("TeaCup")->GetComponent<TeaCupFiller>()->OnTriggerEnter(
        vase->GetComponent<MoveableObject>()->thisCollider.get());
    EXPECT_FALSE(house.Middle("TeaCup")->GetComponent<TeaCupFiller>()->IsFull());
    EXPECT_TRUE(log.Contains("Vase"));

    House::Audio().ClearCalls();
    engine::GameObject* cup = house.Middle("TeaCup");
    house.CarryTo(house.Middle("TeaPot"), cup->transform(), {0, 0.3f, 0});
    // Only the middle pot was carried, so the other cups fill only if their own copies of the pot
    // moved along with it.
    for (TeaCupFiller* c : cups) EXPECT_TRUE(c->IsFull()) << "every copy's pot met its own cup";
    EXPECT_GE(House::Started("Glug"), 1);
    EXPECT_TRUE(cup->GetComponent<TeaCupFiller>()->pfxSystem->isPlaying());
}

TEST(Cupcake, TakesSprinklesFromTheShaker) {
    Visit house("Kitchen");
    // The sprinkles start hidden in every copy; without this check, ones that were visible from
    // the beginning would pass the test below.
    for (engine::GameObject* s : house.FirstInCopies("CupcakeSprinkles")) EXPECT_FALSE(s->activeSelf());
    house.CarryTo(house.Middle("SprinkleShaker"), house.Middle("Cupcake")->transform(), {0, 0.5f, 0});
    for (engine::GameObject* s : house.FirstInCopies("CupcakeSprinkles")) EXPECT_TRUE(s->activeSelf());
    for (engine::GameObject* s : house.FirstInCopies("CupcakeSparkle")) EXPECT_TRUE(s->activeSelf());
}

// Scrolling makes new copies from open ones: they must start open too.
TEST(KitchenStorage, CopiesMadeWhileOpenStartOpen) {
    Visit house("Kitchen");
    // The fridge is opened by a call and the other two by touch, so both ways of opening are
    // carried into the new copies.
    house.Middle("Fridge")->GetComponent<Fridge>()->Open();
    house.Tap("Cupboard");
    house.TapBox(house.Middle("DrinksFridgeTouch"));
    std::vector<int> before = house.Indices();
    house.ScrollUnits(30);
    // Guards the rest of the test: if the scroll had replaced no copy, the checks below would only
    // look at props that were opened directly.
    ASSERT_NE(house.Indices(), before) << "new copies were made";
    EXPECT_EQ(OpenStates(house), kAllOpen);
    for (MoveableObject* m : Versions<MoveableObject>(house, "Honey"))
        EXPECT_EQ(m->GetObjectRenderers().front()->sortingLayerName(), "Foreground");
    for (engine::GameObject* i : house.FirstInCopies("IceCream")) EXPECT_TRUE(i->activeSelf());
    // Fetched after the scroll, since doors found earlier could belong to copies that are gone.
    auto doors = Versions<RefridgeratorEvents>(house, "DrinksFridgeDoor");
    for (RefridgeratorEvents* d : doors) {
        EXPECT_TRUE(d->isCupboardOpen);
        // Compared in local coordinates because the copies stand at different places in the room.
        // A new door that had its flag set but had not slid would differ from the others here.
        EXPECT_NEAR(d->transform()->localPosition().y, doors[0]->transform()->localPosition().y, 1e-4f);
    }
}
