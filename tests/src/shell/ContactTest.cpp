// What happens when a thrown object touches a character or a holder: held, worn or eaten, on every version.
#include <gtest/gtest.h>

#include "ShellTestUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "src/characters/SpineRig.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/interaction/MoveableObject.h"
#include "src/shell/interaction/ObjectHolder.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using shelltest::House;

namespace {
// The shared setup for the drop tests: the kitchen scene is loaded and given 30 frames before a
// test reads a position from it. Tests act on copy 0 and then look at copies -1, 0 and 1, so a
// change that reaches just the touched copy fails.
struct Kitchen : House {
    Kitchen() {
        game.LoadScene("Kitchen");
        game.StepFrames(30);
        // A kinematic body isn't moved by gravity or by collisions, so the characters stay where
        // the tests read their hand, body and mouth positions.
        for (auto* g : All("Tolla")) g->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    }
    // Carries the object of copy 0 to a world point and lets go there.
    void DropAt(const std::string& name, Vector3 where) {
        // Press, move and release are each followed by at least one step, so the pick-up, the
        // carry and the drop happen in different frames. The 20 frames at the end leave time for
        // the contact to be handled before the caller checks it.
        input.Press(ScreenOf(InCopy(0, name)->transform()->position()));
        game.Step();
        input.MoveTo(ScreenOf(where));
        game.Step();
        input.Release();
        game.StepFrames(20);
    }
    // The result of the lookup is dereferenced unchecked, so the copy asked for has to exist and
    // contain a Tolla.
    SpineRig* Tolla(int copy) { return InCopy(copy, "Tolla")->GetComponent<SpineRig>(); }
};
}  // namespace

TEST(Contacts, AnObjectDroppedOnAHandIsHeldByEveryVersionOfTheCharacter) {
    Kitchen k;
    Vector3 hand = k.InCopy(0, "RightArmTrigger")->transform()->position();
    k.DropAt("Apple", hand);
    // The finger carried the apple of copy 0 and no other, so copies -1 and 1 pass only if the
    // hold was passed on to them.
    for (int copy : {-1, 0, 1}) {
        SpineRig* tolla = k.Tolla(copy);
        // This has to be an ASSERT, because the next two lines dereference the held object.
        ASSERT_NE(tolla->rightHeldObject.get(), nullptr) << "copy " << copy;
        EXPECT_EQ(tolla->rightHeldObject->gameObject()->name, "Apple");
        // With the arm as its parent, the apple follows the hand when the arm moves.
        EXPECT_EQ(tolla->rightHeldObject->transform()->parent(), tolla->rightArm.get());
    }
    // Taking it out of her hand (after the double-tap window): the hand lets go as the pick-up starts.
    k.game.StepSeconds(1.1);
    // The position is read again because the apple now hangs from the arm; the drop point may no
    // longer be where it is.
    Vector3 held = k.Tolla(0)->rightHeldObject->transform()->position();
    k.input.Press(House::ScreenOf(held));
    k.game.Step();
    EXPECT_EQ(k.Tolla(0)->rightHeldObject.get(), nullptr);
    // Checked while the finger is still down, since the input handler is asked for what it holds
    // at this moment. The cast is valid because the held object is the apple, a MoveableObject.
    EXPECT_FALSE(static_cast<MoveableObject*>(InputHandler::Instance()->HeldObject())->HeldByCharacter());
    k.input.Release();
    k.game.Step();
}

TEST(Contacts, AWearableDroppedOnACharacterIsWornAndFoodOnTheMouthIsEaten) {
    Kitchen k;
    // The drop point is 1.2 units above the character's root, aimed at the body and not at a hand
    // or the mouth.
    Vector3 body = k.InCopy(0, "Tolla")->transform()->position() + Vector3{0, 1.2f, 0};
    k.DropAt("PirateHat", body);
    for (int copy : {-1, 0, 1}) {
        // Wearing is a swap: the separate PirateHatWorn object is shown and the dropped hat is
        // switched off. The hat isn't destroyed, as WornObject still leads back to it.
        EXPECT_TRUE(k.InCopy(copy, "PirateHatWorn")->activeSelf()) << "copy " << copy;
        EXPECT_FALSE(k.InCopy(copy, "PirateHat")->activeSelf());
        EXPECT_EQ(k.Tolla(copy)->WornObject()->gameObject(), k.InCopy(copy, "PirateHat"));
    }
    Vector3 mouth = k.InCopy(0, "EatTrigger")->transform()->position();
    k.DropAt("Ball", mouth + Vector3{0, 0.3f, 0});
    k.game.Step();
    // An empty result means the ball is gone from every copy. The hand is checked as well, because
    // a ball caught on its way to the mouth would be held instead of eaten.
    EXPECT_TRUE(k.InCopies("Ball").empty()) << "eaten in every copy, not held";
    EXPECT_EQ(k.Tolla(0)->leftHeldObject.get(), nullptr);
}

TEST(Contacts, AHolderTakesObjectsIntoItsFirstFreeSlotAndLetsThemGo) {
    House house;
    engine::GameObject* cake = engine::GameObject::Create("Cake");
    auto* sr = cake->AddComponent<engine::SpriteRenderer>();
    // An order of 12 and a named layer give the cake values that the held topping's order and
    // layer can be told from further down.
    sr->sortingOrder = 12;
    sr->SetSortingLayerName("Foreground");
    auto* holder = cake->AddComponent<ObjectHolder>();
    holder->objectRenderers.emplace_back(sr);
    std::vector<engine::GameObject*> nodes;
    // Three nodes under the cake make three slots. Slot i of heldObjects belongs to node i, so
    // both lists need the same length.
    for (int i = 0; i < 3; ++i) {
        nodes.push_back(engine::GameObject::Create("Node", cake->transform()));
        holder->nodes.emplace_back(nodes.back()->transform());
    }
    holder->heldObjects.resize(3);
    engine::GameObject* shelf = engine::GameObject::Create("Shelf");
    // Builds a topping under the shelf, so that it has an earlier parent to return to when
    // dropped. Its renderer is listed in objectRenderers, and its body lets the test watch the
    // kinematic flag change.
    auto topping = [&](const char* name) {
        engine::GameObject* g = engine::GameObject::Create(name, shelf->transform());
        g->AddComponent<engine::Rigidbody>();
        auto* m = g->AddComponent<MoveableObject>();
        m->objectRenderers.emplace_back(g->AddComponent<engine::SpriteRenderer>());
        return m;
    };
    MoveableObject* a = topping("Candle");
    MoveableObject* b = topping("Star");
    MoveableObject* c = topping("Cherry");
    house.game.Step();
    EXPECT_TRUE(holder->HoldObject(a));
    EXPECT_TRUE(holder->HoldObject(b));
    EXPECT_TRUE(holder->HoldObject(c));
    EXPECT_FALSE(holder->HoldObject(topping("Flag"))) << "no free slot";

    // Candle, Star and Cherry filled indices 0, 1 and 2 in that order, so dropping Star leaves a
    // gap at index 1 with both neighbours still taken.
    holder->DropObject(b);  // pulled out of slot 2
    EXPECT_EQ(b->transform()->parent(), shelf->transform()) << "back to where it was before";
    EXPECT_EQ(b->State(), InteractionState::Moving);
    EXPECT_FALSE(b->IsBeingHeld());
    EXPECT_FALSE(b->GetRigidbody()->isKinematic());
    // Starting at -1 makes the check below fail if GetFreeIndex returns true without writing an
    // index.
    int freeSlot = -1;
    EXPECT_TRUE(holder->GetFreeIndex(freeSlot));
    EXPECT_EQ(freeSlot, 1);
    MoveableObject* d = topping("Heart");
    house.game.Step();
    InteractiveObject* heldBy = nullptr;
    // The handler stores the object only when no character is passed, so heldBy equals the topping
    // only if the event fired for it and named no SpineRig as the one holding it.
    d->OnHoldEvent.Add([&](InteractiveObject* o, SpineRig* rig) { heldBy = rig ? nullptr : o; });
    EXPECT_TRUE(holder->HoldObject(d));
    EXPECT_EQ(d->transform()->parent(), nodes[1]->transform());
    // One above the cake's 12 and in the same layer, so the topping is drawn in front of what
    // holds it.
    EXPECT_EQ(d->GetSortingOrder(), 13);
    EXPECT_EQ(d->GetSortingLayer(), sr->sortingLayerValue());
    // Held objects are kinematic, so physics can't pull them off their node; the drop of Star
    // above showed the flag being cleared again.
    EXPECT_TRUE(d->GetRigidbody()->isKinematic());
    EXPECT_EQ(heldBy, d);
}

TEST(Contacts, EachCopysHolderTakesAndLetsGoOfItsOwnVersion) {
    House house;
    // A basket in the kitchen, so in every copy.
    std::string kitchen = shelltest::ReadFile(shelltest::Here() / "scenes" / "Kitchen.json");
    const std::string fixed = R"({ "id": 5, "name": "FixedObjects", "parent": 2 },)";
    // The basket is spliced in after this exact line of the scene text. If the line changes, the
    // test stops here instead of running on without a basket.
    ASSERT_NE(kitchen.find(fixed), std::string::npos);
    // Registered before LoadScene, so the load picks up the extended text. The ids 60 and 61 must
    // be unused elsewhere in the scene, because the basket's references go by id.
    engine::SceneManager::RegisterSceneSource("Kitchen", shelltest::Replace(kitchen, fixed, fixed + R"(
  { "id": 60, "name": "Basket", "parent": 5, "position": [-7, -3.2, 0],
    "components": [ { "type": "SpriteRenderer", "sprite": "Kitchen_Table", "sortingOrder": 8 },
                    { "type": "BoxCollider", "size": [2, 1.4], "isTrigger": true },
                    { "type": "ObjectHolder", "objectRenderers": ["#60/SpriteRenderer"], "nodes": [61],
                      "heldObjects": [null], "thisTrigger": "#60/BoxCollider" } ] },
  { "id": 61, "name": "BasketNode", "parent": 60, "position": [0, 0.3, 0] },)"));
    house.game.LoadScene("Kitchen");
    house.game.StepFrames(30);
    // Collected anew at each call, so the checks look at the copies that are active after the
    // latest drag and not at pointers from before it.
    auto holders = [&] {
        std::vector<std::pair<ObjectHolder*, engine::GameObject*>> out;  // each copy's basket and apple
        for (auto& c : house.Room()->ActiveInstances())
            out.emplace_back(house.InCopy(c.index, "Basket")->GetComponent<ObjectHolder>(),
                             house.InCopy(c.index, "Apple"));
        return out;
    };
    auto carryTo = [&](Vector3 where) {
        // Looked up on every carry, because the previous one left the apple somewhere else.
        engine::GameObject* apple = house.InCopy(0, "Apple");
        house.input.Press(House::ScreenOf(apple->transform()->position()));
        house.game.Step();
        house.input.MoveTo(House::ScreenOf(where));
        house.game.StepFrames(3);
        house.input.Release();
        house.game.StepSeconds(1.2);  // past the double-tap window, so the next press is a single one
    };
    Vector3 basket = house.InCopy(0, "Basket")->transform()->position();
    carryTo(basket + Vector3{0, 0.3f, 0});
    // Without this count, an empty list would let the loop below pass without checking anything.
    ASSERT_EQ(holders().size(), 3u);
    for (auto [holder, apple] : holders()) {
        ASSERT_NE(apple, nullptr);
        // The pair holds a basket and an apple from the same copy, so a basket that took a
        // neighbouring copy's apple fails here.
        EXPECT_EQ(holder->heldObjects[0].get(), apple->GetComponent<InteractiveObject>()) << "its own copy's apple";
        EXPECT_TRUE(apple->GetComponent<InteractiveObject>()->IsBeingHeld());
    }

    // Pulled out and dropped on the floor: every basket is empty again and every apple free.
    carryTo(basket + Vector3{5, 1, 0});
    for (auto [holder, apple] : holders()) {
        EXPECT_EQ(holder->heldObjects[0].get(), nullptr);
        EXPECT_FALSE(apple->GetComponent<InteractiveObject>()->IsBeingHeld());
    }
    // So every copy's basket takes it again.
    carryTo(basket + Vector3{0, 0.3f, 0});
    for (auto [holder, apple] : holders())
        EXPECT_EQ(holder->heldObjects[0].get(), apple->GetComponent<InteractiveObject>());
}
