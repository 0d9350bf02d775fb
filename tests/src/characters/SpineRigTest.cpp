// The character rig: hands, wearing, eating, dropping, refusing items, sorting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/physics/Collision.h"
#include "engine/object/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Game.h"
#include "src/characters/HeroCharacterIdentifier.h"
#include "src/characters/ObjectIdentifier.h"
#include "src/characters/SpineRig.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/interaction/MoveableObject.h"

using namespace nookery;
using engine::GameObject;
using engine::Vector3;

namespace {

// Returns the renderer so that callers can register it in an objectRenderers list. The order
// passed here is what the later sorting checks count from.
engine::SpriteRenderer* Sprite(GameObject* g, const char* sprite, int order) {
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Find(sprite);
    sr->sortingOrder = order;
    return sr;
}

// Tolla with a body (order 20), two hands and three wearables: a pirate hat, a visor she may not wear, and
// headphones.
struct Rig {
    // Nothing here fills rig->wearables, yet Worn reads it, so the rig gathers its wearables
    // itself. That is why the arms and wearables are all in place before the Step at the end.
    explicit Rig(engine::testing::Game& game) {
        // Items are created under this same parent, and the drop test looks for its name to see
        // that a dropped item went back to the room.
        GameObject* room = GameObject::Create("Copy");
        go = GameObject::Create("Tolla", room->transform());
        go->transform()->SetPosition({2, 1, 0});
        go->AddComponent<HeroCharacterIdentifier>()->characterId = HeroCharacterID::Tolla;
        rig = go->AddComponent<SpineRig>();
        rig->objectRenderers.emplace_back(Sprite(go, "Tolla_Body", 20));
        for (const char* arm : {"LeftHand", "RightHand"}) {
            GameObject* a = GameObject::Create(arm, go->transform());
            (std::string(arm) == "LeftHand" ? rig->leftArm : rig->rightArm) = a->transform();
        }
        for (auto [name, id, allowed] :
             {std::tuple{"PirateHat", ObjID::PirateHat, true}, std::tuple{"Visor", ObjID::Visor, false},
              std::tuple{"Headphones", ObjID::Headphones, true}}) {
            GameObject* w = GameObject::Create(name, go->transform());
            auto* oi = w->AddComponent<ObjectIdentifier>();
            oi->id = id;
            oi->allowWearableOnThisCharacter = allowed;
            Sprite(w, "Wear_PirateHat", 23);
            // Wearables start inactive, so Worn gives an empty string until WearObject shows one.
            w->SetActive(false);
        }
        game.Step();
    }
    // The item starts beside the character, under the room, and not as her child. Tests step the
    // game once after creating items and before handing them over.
    MoveableObject* Item(const std::string& name, int order = 5) {
        GameObject* g = GameObject::Create(name, go->transform()->parent());
        g->AddComponent<engine::Rigidbody>();
        auto* m = g->AddComponent<MoveableObject>();
        m->objectRenderers.emplace_back(Sprite(g, "Food_Apple", order));
        return m;
    }
    // Names are joined without a separator, so two wearables left on together would read
    // "PirateHatHeadphones" and fail a comparison with a single name.
    std::string Worn() {
        std::string s;
        for (auto& w : rig->wearables)
            if (w->gameObject()->activeSelf()) s += w->gameObject()->name;
        return s;
    }
    // Neither pointer owns its object. Declare the Game before the Rig, so that the world outlives
    // these pointers.
    GameObject* go;
    SpineRig* rig;
};

}  // namespace

TEST(SpineRig, AHandTakesAnItemThatIsFreeAndRefusesOneThatIsHeldOrMayNotBeHeld) {
    engine::testing::Game game;
    Rig r(game);
    MoveableObject* apple = r.Item("Apple");
    game.Step();
    // Both events write to one list, which checks their order as well: the item's own hold event
    // comes before the rig's grab event.
    std::vector<std::string> said;
    apple->OnHoldEvent.Add([&](InteractiveObject* o, SpineRig* by) {
        said.push_back(o->gameObject()->name + " by " + by->gameObject()->name);
    });
    r.rig->onGrabObject.Add([&](InteractiveObject* o) { said.push_back("grab " + o->gameObject()->name); });

    // The first argument picks the hand: true is the right, false the left.
    EXPECT_TRUE(r.rig->HoldObject(true, apple));
    EXPECT_EQ(apple->transform()->parent(), r.rig->rightArm.get());
    EXPECT_EQ(apple->transform()->localPosition(), Vector3{});
    EXPECT_TRUE(apple->GetRigidbody()->isKinematic());
    EXPECT_TRUE(apple->IsBeingHeld());
    EXPECT_TRUE(apple->HeldByCharacter());
    EXPECT_EQ(apple->GetSortingOrder(), 21) << "one above the rig";
    EXPECT_EQ(said, (std::vector<std::string>{"Apple by Tolla", "grab Apple"}));

    // Marked as held: refused by either hand. Still in the right hand and unmarked: the left says yes.
    EXPECT_FALSE(r.rig->HoldObject(false, apple));
    // Clearing the mark does not empty the right hand. The next call returns true without moving
    // the apple, so the left slot stays null and can still take the pear below.
    apple->SetIsBeingHeld(false);
    EXPECT_TRUE(r.rig->HoldObject(false, apple));
    EXPECT_EQ(r.rig->rightHeldObject.get(), apple);
    EXPECT_EQ(r.rig->leftHeldObject.get(), nullptr);

    MoveableObject* pear = r.Item("Pear");
    game.Step();
    EXPECT_FALSE(r.rig->HoldObject(true, pear)) << "the right arm is busy";
    // The left hand is free at this point, so the refusal comes from canBeHeld alone, and setting
    // it back lets the same call succeed.
    pear->canBeHeld = false;
    EXPECT_FALSE(r.rig->HoldObject(false, pear));
    pear->canBeHeld = true;
    EXPECT_TRUE(r.rig->HoldObject(false, pear));

    // Only left and right have an arm. Other directions give a zero position or a null arm, so a
    // caller of GetArm has to check for null.
    EXPECT_EQ(r.rig->GetArmPosition(Direction::Up), Vector3{});
    EXPECT_EQ(r.rig->GetArm(Direction::Down), nullptr);
    EXPECT_EQ(r.rig->GetArmPosition(Direction::Left), r.rig->leftArm->position());
}

TEST(SpineRig, WearingShowsTheMatchingAllowedWearableAndHandsSortAboveTheWornItem) {
    engine::testing::Game game;
    Rig r(game);
    EXPECT_TRUE(r.rig->WearObject(ObjID::PirateHat));
    EXPECT_EQ(r.Worn(), "PirateHat");
    // An id without a matching child fails before anything changes. The visor below does have a
    // child, so there the hat comes off first and the refusal leaves nothing worn.
    EXPECT_FALSE(r.rig->WearObject(ObjID::SantaHat)) << "no child carries it";
    EXPECT_EQ(r.Worn(), "PirateHat") << "the current one stays on";
    EXPECT_FALSE(r.rig->WearObject(ObjID::Visor)) << "not allowed on this character";
    EXPECT_EQ(r.Worn(), "");
    EXPECT_TRUE(r.rig->WearObject(ObjID::Headphones));
    // None takes off whatever is worn; the headphones from the line above go.
    r.rig->WearObject(ObjID::None);
    EXPECT_EQ(r.Worn(), "");

    MoveableObject* hat = r.Item("Hat", 7);
    MoveableObject* apple = r.Item("Apple");
    game.Step();
    // With a worn item set, the hand sorts from that item and no longer from the body: 7 + 1 = 8,
    // where the body would give 20 + 1 = 21. The rig's own sortingOrder ends at the same 8.
    r.rig->SetWornObject(hat);
    EXPECT_TRUE(r.rig->HoldObject(true, apple));
    EXPECT_EQ(apple->GetSortingOrder(), 8);
    EXPECT_EQ(r.rig->sortingOrder, 8);
}

TEST(SpineRig, DroppingEverythingEmptiesBothHandsAndPutsTheWornItemBackAtTheCharacter) {
    engine::testing::Game game;
    Rig r(game);
    MoveableObject* left = r.Item("Left");
    MoveableObject* right = r.Item("Right");
    MoveableObject* hat = r.Item("Hat");
    game.Step();
    r.rig->HoldObject(false, left);
    r.rig->HoldObject(true, right);
    r.rig->WearObject(ObjID::PirateHat);
    r.rig->SetWornObject(hat);
    // The worn item is hidden here so that the later activeSelf check proves the drop shows it
    // again.
    hat->gameObject()->SetActive(false);
    std::vector<std::string> drops;
    // The callback receives null when the hand was empty, so a listener must test the pointer
    // before using it.
    r.rig->onDropObject.Add([&](InteractiveObject* o) { drops.push_back(o ? o->gameObject()->name : "none"); });
    engine::LogCapture log;
    r.rig->DropAllItems();
    // The left hand empties before the right. The hat is not in the list: taking off a worn item
    // raises no drop event, and its state below becomes None instead of Dropped.
    EXPECT_EQ(drops, (std::vector<std::string>{"Left", "Right"}));
    EXPECT_EQ(left->State(), InteractionState::Dropped);
    EXPECT_EQ(left->transform()->parent()->gameObject()->name, "Copy");
    EXPECT_FALSE(r.rig->leftArmHoldingObject || r.rig->rightArmHoldingObject);
    EXPECT_TRUE(hat->gameObject()->activeSelf());
    EXPECT_EQ(hat->transform()->position(), r.go->transform()->position());
    EXPECT_EQ(hat->State(), InteractionState::None);
    EXPECT_EQ(r.rig->WornObject(), nullptr);
    EXPECT_EQ(r.Worn(), "");
    EXPECT_TRUE(log.Contains("Dropping worn object Hat"));

    // An empty hand still reports its drop, with nothing.
    drops.clear();
    r.rig->DropObject(Direction::Left);
    EXPECT_EQ(drops, (std::vector<std::string>{"none"}));
}

TEST(SpineRig, ArmsRefuseItemsForATimeAndFoodIsEatenOnlyWhenNotInAHand) {
    engine::testing::Game game;
    Rig r(game);
    MoveableObject* apple = r.Item("Apple");
    MoveableObject* cake = r.Item("Cake");
    game.Step();
    r.rig->ForceBothArmsToRejectItemsForTime(1.0f);
    EXPECT_FALSE(r.rig->HoldObject(true, apple));
    // 1.1 s is just past the 1.0 s refusal, so the hand is open again without any further call.
    game.StepSeconds(1.1);
    EXPECT_TRUE(r.rig->HoldObject(true, apple));

    r.rig->ForceArmToRejectItems(Direction::Right, true);
    EXPECT_EQ(r.rig->rightHeldObject.get(), nullptr) << "the item is let go first";
    EXPECT_EQ(apple->State(), InteractionState::Dropped);
    // A refusing arm is marked as holding while its held object is null. The flag and the pointer
    // therefore have to be read separately: the flag blocks HoldObject, the pointer tells whether
    // there is an item.
    EXPECT_TRUE(r.rig->rightArmHoldingObject);
    EXPECT_FALSE(r.rig->HoldObject(true, cake));
    r.rig->ForceArmToRejectItems(Direction::Right, false);
    EXPECT_TRUE(r.rig->HoldObject(true, cake));

    // A Ref reads as null once its object is destroyed, which a plain pointer could not show. The
    // Step after each EatObject gives the destruction time to happen.
    engine::Ref<MoveableObject> kept = cake;
    r.rig->EatObject(cake);
    game.Step();
    EXPECT_NE(kept.get(), nullptr) << "in a hand: not eaten";
    engine::Ref<MoveableObject> eaten = apple;
    // The apple was let go when the right arm began to refuse, so it is in no hand and can be
    // eaten.
    r.rig->EatObject(apple);
    game.Step();
    EXPECT_EQ(eaten.get(), nullptr);
}

// A timed refusal blocks both hands at once, but its end must not simply free both: a hand that
// holds an item, or was refusing beforehand, has to stay busy.
TEST(SpineRig, ATimedRefusalEndsWithEachHandAsBusyAsWhatItHolds) {
    struct Case {
        const char* what;
        void (*before)(Rig&, MoveableObject* apple);  // before the refusal starts
        bool disableMidWait;
        // Expected answers when the right hand is offered the pear and the left the plum, once the
        // refusal is over.
        bool rightTakesAfter, leftTakesAfter;
    } cases[] = {
        {"free hands", [](Rig&, MoveableObject*) {}, false, true, true},
        {"an item in the right hand", [](Rig& r, MoveableObject* apple) { r.rig->HoldObject(true, apple); }, false,
         false, true},
        {"an outfit fills the right hand",
         [](Rig& r, MoveableObject*) { r.rig->ForceArmToRejectItems(Direction::Right, true); }, false, false, true},
        {"disabled mid-wait and enabled again", [](Rig&, MoveableObject*) {}, true, true, true},
        {"disabled mid-wait holding an item",
         [](Rig& r, MoveableObject* apple) { r.rig->HoldObject(false, apple); }, true, true, false},
    };
    // Each case gets a fresh Game and Rig, so no refusal or held item carries over from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::Game game;
        Rig r(game);
        MoveableObject* apple = r.Item("Apple");
        MoveableObject* pear = r.Item("Pear");
        MoveableObject* plum = r.Item("Plum");
        game.Step();
        c.before(r, apple);
        r.rig->ForceBothArmsToRejectItemsForTime(1.0f);
        EXPECT_FALSE(r.rig->HoldObject(true, pear));
        EXPECT_FALSE(r.rig->HoldObject(false, pear));
        if (c.disableMidWait) {
            // The character goes inactive half-way through the 1.0 s wait and stays so for 2 s.
            // The refusal must still be over once she is enabled again, or her hands would stay
            // blocked for good.
            game.StepSeconds(0.5);
            r.go->SetActive(false);
            game.StepSeconds(2);
            r.go->SetActive(true);
            game.Step();
        } else {
            game.StepSeconds(1.1);
        }
        // Two different items are offered, because one item taken by the right hand would be
        // marked as held and refused by the left for the wrong reason.
        EXPECT_EQ(r.rig->HoldObject(true, pear), c.rightTakesAfter);
        EXPECT_EQ(r.rig->HoldObject(false, plum), c.leftTakesAfter);
        // Unlike ForceArmToRejectItems, the timed refusal does not let go of an item already in
        // the hand.
        if (apple->IsBeingHeld()) {
            EXPECT_TRUE(apple->transform()->parent() == r.rig->rightArm.get() ||
                        apple->transform()->parent() == r.rig->leftArm.get())
                << "the first item stays in its hand";
        }
    }
}

TEST(SpineRig, ACharacterLandsWhileTheChildHoldsAnotherButNotWhileHeldItself) {
    engine::testing::Game game;
    // The controller is built from text and needs only the two Bool parameters; Falling is the one
    // the test sets and reads back.
    auto* ctrl = dynamic_cast<engine::AnimatorController*>(engine::Resources::LoadAssetFromText(
        "Animators/TestRigLanding", R"({"type": "AnimatorController",
          "parameters": [{"name": "Dragging", "type": "Bool"}, {"name": "Falling", "type": "Bool"}],
          "layers": [{"states": [{"name": "Idle"}]}]})"));
    ASSERT_NE(ctrl, nullptr);
    GameObject::Create("Input")->AddComponent<InputHandler>();
    Rig held(game), landing(game);
    for (Rig* r : {&held, &landing}) {
        r->rig->animator = r->go->AddComponent<engine::Animator>();
        r->rig->animator->SetController(ctrl);
    }
    game.Step();
    // The child's hand is the InputHandler's held object. Only one of the two rigs is in it, so a
    // check for whether anything at all is held would wrongly stop the other from landing.
    InputHandler::Instance()->PickupObject(held.rig);
    ASSERT_EQ(InputHandler::Instance()->HeldObject(), held.rig);
    for (Rig* r : {&held, &landing}) {
        r->rig->animator->SetBool("Falling", true);
        // The handler is called directly with an empty collision, so the result depends on who is
        // held and not on physics.
        r->rig->OnCollisionEnter(engine::Collision{});
    }
    EXPECT_FALSE(landing.rig->animator->GetBool("Falling")) << "landed while the child holds another";
    EXPECT_TRUE(held.rig->animator->GetBool("Falling")) << "still in the child's hand";
}
