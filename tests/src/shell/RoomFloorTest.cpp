// A toy let go anywhere in a shipped room stays in the room: released low on the screen it comes to rest on
// the floor, and one that has got under the floor anyway is put back on it, in every copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HouseTestUtil.h"
#include "engine/physics/Rigidbody.h"

using engine::GameObject;
using engine::Vector2;

namespace {
struct Toy {
    const char* room;
    const char* name;
};
const Toy kToys[] = {{"Kitchen", "Apple"},         {"Bathroom", "ToyWhale"}, {"Craftroom", "Paintbrush"},
                     {"FairyGarden", "Mushroom"},  {"MusicRoom", "Cookie"},  {"Playroom", "Dino"},
                     {"Bedroom", "Cookie"}};

// The top of the floor box of the copy on screen (every copy's floor lies at the same height).
float FloorTop(housetest::Visit& house) {
    GameObject* floor = house.Middle("FloorCollider");
    return floor->GetComponent<engine::Collider>()->bounds().max().y;
}

std::vector<GameObject*> Versions(housetest::Visit& house, const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* g : house.FirstInCopies(name))
        if (g->activeInHierarchy()) out.push_back(g);
    return out;
}

// A finger presses the toy, drags it to the bottom edge of the screen (y 30 of 720) and lets go there.
void DropAtTheBottom(housetest::Visit& house, GameObject* toy) {
    Vector2 from = housetest::Visit::TouchPoint(toy);
    house.input.Press(from);
    house.game.Step();
    for (int i = 1; i <= 20; ++i) {
        house.input.MoveTo({from.x, from.y + (30 - from.y) * i / 20.0f});
        house.game.Step();
    }
    house.game.StepFrames(5);  // held still, so nothing is thrown
    house.input.Release();
    house.game.Step();
}
}  // namespace

TEST(RoomFloor, AToyLetGoAtTheBottomOfTheScreenComesToRestOnTheFloorInEveryCopy) {
    for (const Toy& t : kToys) {
        SCOPED_TRACE(std::string(t.room) + " " + t.name);
        housetest::Visit house(t.room);
        ASSERT_EQ(Versions(house, t.name).size(), 3u);
        float top = FloorTop(house);
        DropAtTheBottom(house, house.Middle(t.name));
        // From the frame of the release on, never below the floor's top (not even on its way to rest).
        float lowest = 1e9f;
        for (int frame = 0; frame < 180; ++frame) {
            for (GameObject* v : Versions(house, t.name)) lowest = std::min(lowest, v->transform()->position().y);
            house.game.Step();
        }
        EXPECT_GT(lowest, top);
        std::vector<GameObject*> versions = Versions(house, t.name);
        EXPECT_EQ(versions.size(), 3u);
        for (GameObject* v : versions) EXPECT_LT(v->transform()->position().y, top + 1.5f) << "lying on the floor";
    }
}

TEST(RoomFloor, AToyThatGotUnderTheFloorIsPutBackOnItInEveryCopy) {
    for (const Toy& t : kToys) {
        SCOPED_TRACE(std::string(t.room) + " " + t.name);
        housetest::Visit house(t.room);
        float top = FloorTop(house);
        // The floor lets the toy through for a moment (its boxes are off while it is dropped).
        std::vector<engine::Collider*> floors;
        for (GameObject* f : house.InCopies("FloorCollider")) floors.push_back(f->GetComponent<engine::Collider>());
        for (auto* f : floors) f->SetEnabled(false);
        GameObject* toy = house.Middle(t.name);
        house.CarryTo(toy, toy->transform(), {0, 0.5f, 0}, 1);  // picked up and let go where it lay
        house.game.StepSeconds(1.0);
        for (auto* f : floors) f->SetEnabled(true);
        house.game.StepSeconds(2.0);
        std::vector<GameObject*> versions = Versions(house, t.name);
        EXPECT_EQ(versions.size(), 3u);
        for (GameObject* v : versions) {
            float y = v->transform()->position().y;
            EXPECT_GT(y, top);
            EXPECT_LT(y, top + 3.0f) << "on the floor, or on the toys that fell with it";
            EXPECT_LT(v->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 0.5f) << "at rest";
        }
    }
}
