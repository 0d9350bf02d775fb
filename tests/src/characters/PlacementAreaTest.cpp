// Placement areas: which characters are inside, and the one report when a dropped character comes in.
#include <gtest/gtest.h>

#include "engine/input/InputSimulator.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Game.h"
#include "src/characters/CharacterPlacementArea.h"
#include "src/characters/SpineRig.h"
#include "tests/src/shell/HouseTestUtil.h"

namespace {

using namespace nookery;
using PlayArea = CharacterPlacementArea::PlayArea;

// Bunno on the floor at the left, a ball pit at the right.
struct PitScene {
    // The pit is a 3 by 3 box centred on (3, -2), so it covers x from 1.5 to 4.5 and y from -3.5
    // to -0.5. Bunno starts well to the left of it.
    PitScene() : game(tapchains::WithHooks()) {
        game.LoadSceneFromText("Pit", tapchains::RoomScene(R"(,
          {"prefab": "Characters/Bunno", "name": "Bunno", "position": [-4, -3.5, 0]},
          {"name": "BallPit", "position": [3, -2, 0], "components": [
            {"type": "BoxCollider", "size": [3, 3], "isTrigger": true, "depth": 0},
            {"type": "CharacterPlacementArea", "AreaType": "PlayRoom_BallPit"}]})"));
        game.StepFrames(30);
        area = engine::GameObject::Find("BallPit")->GetComponent<CharacterPlacementArea>();
        bunno = engine::GameObject::Find("Bunno")->GetComponent<SpineRig>();
        // The callback holds a pointer to this fixture, so the fixture must stay where it was
        // built while the area can still report.
        area->onCharacterPlacedInside.Add([this](PlayArea a, SpineRig* s) {
            ++placed;
            EXPECT_EQ(a, PlayArea::PlayRoom_BallPit);
            EXPECT_EQ(s, bunno);
        });
    }
    // Picks Bunno up, carries it to `to` (world) and lets go there.
    void CarryTo(engine::Vector3 to, bool release = true) {
        // The grip is one unit above his position. The press gets its own step before the finger
        // moves, so that he is picked up first and then carried.
        input.Press(tapchains::ScreenOf(bunno->transform()->position() + engine::Vector3{0, 1, 0}));
        game.Step();
        input.MoveTo(tapchains::ScreenOf(to));
        game.StepFrames(10);
        if (release) {
            input.Release();
            // Ninety frames, about a second and a half, give him time to fall and settle before a
            // test looks.
            game.StepFrames(90);
        }
    }
    engine::testing::Game game;
    engine::InputSimulator input;
    CharacterPlacementArea* area = nullptr;
    SpineRig* bunno = nullptr;
    int placed = 0;
};

TEST(PlacementArea, CarriedInCountsWithoutAReportDroppedInReportsOnce) {
    PitScene s;
    s.CarryTo({3, -2, 0}, /*release*/ false);
    EXPECT_TRUE(s.area->CharacterInsideArea(s.bunno)) << "carried over the pit";
    EXPECT_EQ(s.placed, 0);
    s.input.Release();
    s.game.StepFrames(90);
    EXPECT_EQ(s.placed, 0) << "it was inside already";

    s.CarryTo({-5, -2, 0});
    EXPECT_FALSE(s.area->CharacterInsideArea(s.bunno));
    // Let go high above the pit: it falls in.
    s.CarryTo({3, 4, 0});
    // The release point at y 4 is far above the pit's top edge at -0.5, so he enters after being
    // let go. That order is what earns the report, unlike being carried in.
    EXPECT_TRUE(s.area->CharacterInsideArea(s.bunno));
    EXPECT_EQ(s.placed, 1);
}

TEST(PlacementArea, AHandLeavingDoesNotTakeOutABodyThatIsStillInside) {
    PitScene s;
    engine::Collider* body = s.bunno->thisCollider.get();
    engine::Collider* hand = s.bunno->transform()->Find("LeftArmTrigger")->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(hand, nullptr);
    // Entry is reported for a dropped character, so the state is set by hand; the trigger calls
    // below then replace real physics contacts.
    s.bunno->SetState(InteractionState::Dropped);

    s.area->OnTriggerEnter(body);
    s.area->OnTriggerEnter(hand);
    s.area->OnTriggerExit(hand);
    EXPECT_TRUE(s.area->CharacterInsideArea(s.bunno));
    s.area->OnTriggerEnter(hand);  // the hand swings back in
    // Three entries by two colliders still make one report, because the body never left in
    // between.
    EXPECT_EQ(s.placed, 1);
    s.area->OnTriggerExit(hand);
    s.area->OnTriggerExit(body);
    // He counts as outside once both the hand and the body have left.
    EXPECT_FALSE(s.area->CharacterInsideArea(s.bunno));
}

}  // namespace
