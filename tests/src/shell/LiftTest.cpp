// Lifts: the overworld's three-stop lift, the dragged car, and room lift doors that send visitors home.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "src/characters/CharacterData.h"
#include "src/characters/CharacterTraversalManager.h"
#include "src/characters/HeroCharacterIdentifier.h"
#include "src/shell/lifts/ElevatorEvent.h"
#include "src/shell/lifts/ElevatorReleaseEvent.h"
#include "src/shell/lifts/OverworldElevator.h"
#include "src/shell/lifts/OverworldElevatorDrag.h"
#include "tests/src/shell/HouseTestUtil.h"

namespace {

using namespace nookery;

TEST(OverworldLift, TapsRideOneStopAtATimeAndAreIgnoredWhileRiding) {
    housetest::Visit house("Overworld");
    auto* car = engine::GameObject::Find("LiftCar");
    ASSERT_NE(car, nullptr);
    auto* lift = car->GetComponent<OverworldElevator>();
    ASSERT_TRUE(lift->HasThreeStops());
    // Collects the stop whose event fired on each ride, numbered 0 for the bottom, 1 for the
    // middle and 2 for the top.
    std::vector<int> leftFrom;
    int stop = 0;
    for (auto* step : {lift->ElevatorBottomEvent.get(), lift->ElevatorMiddleEvent.get(), lift->ElevatorTopEvent.get()}) {
        int s = stop++;
        // The stop number is captured by value, since each listener needs its own, while the list
        // is shared by reference.
        step->onTrigger.Add([&leftFrom, s](InteractiveObject*) { leftFrom.push_back(s); });
    }
    std::vector<int> stops;
    // Starting at the bottom, the four rides go 0 to 1, 1 to 2, 2 to 1 and 1 to 0. The lift turns
    // round only at an end, so from the middle it carries on the way it was going.
    for (int i = 0; i < 4; ++i) {
        house.TapBox(car);
        EXPECT_TRUE(lift->moving);
        house.game.StepFrames(70);  // within the ride and the double-tap window
        house.TapBox(car);          // ignored: still riding
        house.game.StepFrames(60);
        EXPECT_FALSE(lift->moving);
        stops.push_back(lift->currentPositionIndex);
        EXPECT_NEAR(car->transform()->position().y, lift->elevatorPositions[static_cast<size_t>(stops.back())], 1e-3);
    }
    EXPECT_EQ(stops, (std::vector<int>{1, 2, 1, 0}));
    // Eight taps leave only four entries: the tap made during each ride fired no stop event.
    EXPECT_EQ(leftFrom, (std::vector<int>{0, 1, 2, 1}));
}

TEST(OverworldLift, ALiftWithoutThreeStopsIsLoggedAndStays) {
    housetest::Visit house("Overworld");
    auto* car = engine::GameObject::Find("LiftCar");
    auto* lift = car->GetComponent<OverworldElevator>();
    // Two stops are left, which is enough to make the lift refuse to ride.
    lift->elevatorPositions.pop_back();
    float y = car->transform()->position().y;
    // Must exist before the tap, or the error logged by it would be missed.
    engine::LogCapture log;
    house.TapBox(car);
    house.game.StepFrames(100);
    EXPECT_EQ(car->transform()->position().y, y);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "instead of three"));
}

TEST(DraggedLift, FollowsTheFingerUpAndDownWithinItsLimits) {
    engine::testing::Game game(tapchains::WithHooks());
    game.LoadSceneFromText("Shaft", tapchains::RoomScene(R"(,
      {"name": "Car", "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "size": [1, 2]},
        {"type": "OverworldElevatorDrag", "lowestElevatorPoint": -3, "highestElevatorPoint": 3}]})"));
    game.Step();
    auto* car = engine::GameObject::Find("Car");
    auto* drag = car->GetComponent<OverworldElevatorDrag>();
    // The scene text does not name the collider, so it is assigned by hand before the drag needs
    // the car's height.
    drag->ElevatorCollider = car->GetComponent<engine::BoxCollider>();
    game.StepFrames(2);
    // Read from the live bounds rather than written as 1, so the limits checked below follow the
    // collider's real size.
    const float half = drag->ElevatorCollider->bounds().extents.y;
    ASSERT_NEAR(half, 1, 0.02);
    // The drag is driven by direct calls, without the pointer: a press sets the starting point,
    // and a finger one unit higher then puts the car one unit higher.
    drag->PressAt(tapchains::ScreenOf(engine::Vector3{0, 0, 0}));
    drag->DragTo(tapchains::ScreenOf(engine::Vector3{0, 1, 0}));
    EXPECT_NEAR(car->transform()->position().y, 1, 1e-3);
    drag->DragTo(tapchains::ScreenOf(engine::Vector3{5, 9, 0}));  // far above the top
    // The limits apply to the car's edges, not its centre. With half a height of 1 the centre
    // stops at 3 - 1 = 2, and at the bottom at -3 + 1 = -2.
    EXPECT_NEAR(car->transform()->position().y, 3 - half, 1e-3) << "its top half a car below the limit";
    // The finger also went 5 units sideways, but the car moves only vertically.
    EXPECT_EQ(car->transform()->position().x, 0);
    drag->DragTo(tapchains::ScreenOf(engine::Vector3{0, -20, 0}));
    EXPECT_NEAR(car->transform()->position().y, -3 + half, 1e-3);
}

// The kitchen with the roster manager; Bunno lives here, Finnet is a visitor.
struct KitchenLift : housetest::Visit {
    KitchenLift() : Visit("Kitchen") {
        roster = engine::GameObject::Create("CharacterTraversalManager")->AddComponent<CharacterTraversalManager>();
        for (const char* n : {"Bunno", "Finnet", "Tolla"})
            roster->characterDatas.emplace_back(engine::Resources::Load<CharacterData>(std::string("Characters/") + n));
        // Gives the new manager a frame to run before its list of spawned characters is refreshed
        // from the room.
        game.Step();
        roster->RefreshSpawnedHeroCharactersList();
        // Tolla, a visitor here too, steps well away from the lift.
        for (auto* t : InCopies("Tolla")) t->transform()->SetPosition(t->transform()->position() + engine::Vector3{-6, 0, 0});
        // Time for the moved Tolla versions to settle before a test starts.
        game.StepFrames(30);
    }
    // The door version the player sees (carrying to the screen's edge scrolls the room).
    engine::GameObject* Door() {
        // Picks the copy whose door is drawn nearest to screen x 640. Each copy of the room has
        // its own door, and the nearest one changes as the room scrolls, so callers ask again
        // instead of keeping the pointer. Null if there is no door.
        engine::GameObject* best = nullptr;
        float bestDistance = 1e9f;
        for (auto* g : InCopies("RoomLiftDoor")) {
            float d = std::abs(ScreenOf(g->transform()->position()).x - 640);
            if (d < bestDistance) bestDistance = d, best = g;
        }
        return best;
    }
    std::vector<ElevatorEvent*> Doors() {
        std::vector<ElevatorEvent*> out;
        for (auto* g : InCopies("RoomLiftDoor")) out.push_back(g->GetComponent<ElevatorEvent>());
        return out;
    }
    void OpenDoor() {
        // High on the door, above the furniture in front of it.
        input.Tap(ScreenOf(Door()->transform()->position() + engine::Vector3{-0.2f, 2.6f, 0}));
        // One tap on a single door has to open the doors of all copies. The ASSERT below leaves
        // only this helper, so a test carries on after a failure here.
        game.StepFrames(70);
        for (auto* d : Doors()) ASSERT_TRUE(d->IsElevatorOpen());
    }
    // Drops the character's middle version in front of the door.
    void DropAtDoor(engine::GameObject* character) { CarryTo(character, Door()->transform(), {0, 1.2f, 0}, 20); }
    // Counts a character over all copies of the room, so 3 means one version in each of three
    // copies. Versions already marked for destruction are still in the tree and are left out.
    int CopiesOf(HeroCharacterID id) {
        int n = 0;
        for (auto& c : Room()->ActiveInstances())
            for (auto* h : c.instance->GetComponentsInChildren<HeroCharacterIdentifier>(true))
                if (h->CharacterID() == id && !h->gameObject()->IsPendingDestroy()) ++n;
        return n;
    }
    CharacterTraversalManager* roster = nullptr;
};

TEST(RoomLift, AVisitorDroppedAtTheOpenDoorWavesAndGoesHomeAndEveryDoorCloses) {
    KitchenLift house;
    house.roster->SpawnCharacterInMiddleOfRoom(house.roster->GetCharacterData(HeroCharacterID::Finnet));
    house.game.StepFrames(60);
    house.OpenDoor();
    // A listener sits on the release event of every copy and all share this counter, so a goodbye
    // reported by each copy would show up as 3.
    int left = 0;
    for (auto* g : house.InCopies("LiftRelease"))
        g->GetComponent<ElevatorReleaseEvent>()->onCharacterTriggeredElevator.Add([&] { ++left; });

    // Spawned visitors carry the "(Clone)" suffix, unlike residents such as Bunno, who are found
    // by their plain name.
    engine::GameObject* finnet = house.Middle("Finnet(Clone)");
    ASSERT_NE(finnet, nullptr);
    house.DropAtDoor(finnet);
    // Long enough for the drop to be noticed and the visitor taken inside, but well short of the
    // goodbye's end, so all three versions must still exist.
    house.game.StepFrames(10);
    EXPECT_EQ(left, 1) << "one copy speaks for all";
    EXPECT_EQ(finnet->transform()->parent()->gameObject()->name, "Inside");
    EXPECT_EQ(house.CopiesOf(HeroCharacterID::Finnet), 3) << "still waving";

    house.game.StepFrames(120);  // the 2 s goodbye
    EXPECT_EQ(house.CopiesOf(HeroCharacterID::Finnet), 0);
    // The closed sprite is taken from one door's release event and expected on the doors of all
    // copies.
    auto* release = house.Door()->transform()->Find("LiftRelease")->gameObject()->GetComponent<ElevatorReleaseEvent>();
    for (auto* door : house.Doors()) {
        EXPECT_FALSE(door->IsElevatorOpen());
        EXPECT_EQ(door->GetComponent<engine::SpriteRenderer>()->sprite, release->ClosedDoorSprite);
    }
    // The doors are in step again: one tap opens them all.
    house.OpenDoor();
}

TEST(RoomLift, ResidentsAndVisitorsAtAClosedDoorStay) {
    KitchenLift house;
    house.roster->SpawnCharacterInMiddleOfRoom(house.roster->GetCharacterData(HeroCharacterID::Finnet));
    house.game.StepFrames(60);
    // Closed door: the visitor stays.
    house.DropAtDoor(house.Middle("Finnet(Clone)"));
    // Longer than the 10 + 120 frames after which a departing visitor is gone in the test above,
    // so three remaining versions mean that no departure began.
    house.game.StepFrames(150);
    EXPECT_EQ(house.CopiesOf(HeroCharacterID::Finnet), 3);
    // Moves every version of Finnet away by the same distance, so that only Bunno is at the door
    // once it opens.
    for (auto* f : house.InCopies("Finnet(Clone)")) f->transform()->SetPosition(f->transform()->position() + engine::Vector3{-5, 0, 0});
    house.game.StepFrames(60);
    // Open door, but Bunno lives here.
    house.OpenDoor();
    house.DropAtDoor(house.Middle("Bunno"));
    // The same wait as for the closed door, this time with the door open: the resident keeps a
    // version in every copy.
    house.game.StepFrames(150);
    EXPECT_EQ(house.CopiesOf(HeroCharacterID::Bunno), 3);
}

}  // namespace
