// The craft room's build-a-kitty and crayons (every day), its Christmas tree and its Easter poster,
// three copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "PropsTestUtil.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "src/props/BAKCrayonMoveableObject.h"
#include "src/props/BuildAKittyAccessoryHolder.h"
#include "src/props/ChristmasTree.h"
#include "src/props/EasterPoster.h"
#include "src/shell/input/InputHandler.h"

using namespace nookery;
using propstest::AllInCopy;
using propstest::Versions;
using propstest::Visit;
using shelltest::House;

namespace {

// Runs the craft room props inside a loaded room that shows three copies of everything, and checks
// that what happens to one copy's prop also shows in the others. Some tests call HoldObject and
// DropObject directly on the holders, while others move a simulated finger that presses, carries
// and releases. Objects are looked up by name, either in the middle copy, in a copy given by
// index, or as one version per copy. The frames stepped after a touch matter, because the state is
// read only once the room has had time to react.
BuildAKittyAccessoryHolder* FigureIn(Visit& house, int copy) {
    return house.InCopy(copy, "KittyAccessories")->GetComponent<BuildAKittyAccessoryHolder>();
}

// Tells whether the owner's renderer list contains the accessory's first renderer. Only that one
// renderer is compared, so the accessory must have at least one, and a partly added accessory
// would still count as listed.
bool Lists(InteractiveObject* owner, InteractiveObject* accessory) {
    auto list = owner->GetObjectRenderers();
    return std::find(list.begin(), list.end(), accessory->GetObjectRenderers().front()) != list.end();
}

}  // namespace

TEST(BuildAKitty, EachAnchorTakesItsAccessoryAndAllFourPlayTheFanfare) {
    Visit house("Craftroom");
    int mid = house.MiddleIndex();
    BuildAKittyAccessoryHolder* figure = FigureIn(house, mid);
    // The order matters for the sounds below: whichever accessory comes fourth completes the set,
    // so the fanfare is expected at index 3.
    const char* names[] = {"CapeRed", "BowAccessory", "GlassesAccessory", "ScarfAccessory"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(names[k]);
        auto* a = house.Middle(names[k])->GetComponent<BuildAKittyAccessoryMoveableObject>();
        // Clearing the log inside the loop makes the counts below belong to this accessory alone.
        // Otherwise the dings of the first three would still be counted when the fourth is put on.
        House::Audio().ClearCalls();
        ASSERT_TRUE(figure->HoldObject(a));
        // The accessory needs a moment to settle on its anchor before its position is compared to
        // within a thousandth of a unit.
        house.game.StepSeconds(0.2);
        EXPECT_LT((a->transform()->position() - figure->AnchorFor(a->AccessoryType)->position()).magnitude(), 1e-3f);
        EXPECT_EQ(a->transform()->parent(), figure->transform());
        EXPECT_TRUE(a->thisTrigger->enabled()) << "stays pullable";
        EXPECT_TRUE(Lists(figure, a));
        EXPECT_TRUE(Lists(figure->thisMoveableObject.get(), a));
        EXPECT_EQ(House::Started("Fanfare"), k == 3 ? 1 : 0);
        EXPECT_EQ(House::Started("Ding"), k == 3 ? 0 : 1);
    }
    // The cookie is no accessory, so the figure must refuse it by returning false, even though it
    // has just accepted four other objects.
    EXPECT_FALSE(figure->HoldObject(house.Middle("Cookie")->GetComponent<InteractiveObject>()));
}

TEST(BuildAKitty, ANewAccessoryPushesTheOldOneToOneNodeInEveryCopyAtRest) {
    Visit house("Craftroom");
    // Keyed by copy index, since a copy is found by its index in the room and not by its place in
    // a list.
    std::map<int, BuildAKittyAccessoryMoveableObject*> oldOf, newOf;
    for (auto& c : house.Room()->ActiveInstances()) {
        oldOf[c.index] = house.InCopy(c.index, "ScarfAccessory")->GetComponent<BuildAKittyAccessoryMoveableObject>();
        newOf[c.index] = house.InCopy(c.index, "BeadsAccessory")->GetComponent<BuildAKittyAccessoryMoveableObject>();
    }
    // Every copy must hold its scarf before any beads go on, so that each later hold has something
    // to push off.
    for (auto& c : house.Room()->ActiveInstances()) ASSERT_TRUE(FigureIn(house, c.index)->HoldObject(oldOf[c.index]));
    engine::Random::InitState(3);  // a draw per copy would not agree with this seed
    for (auto& c : house.Room()->ActiveInstances()) ASSERT_TRUE(FigureIn(house, c.index)->HoldObject(newOf[c.index]));
    std::vector<int> nodes;
    for (auto& c : house.Room()->ActiveInstances()) {
        SCOPED_TRACE(c.index);
        BuildAKittyAccessoryHolder* figure = FigureIn(house, c.index);
        auto* old = oldOf[c.index];
        // Beads and scarf compete for the same place, so the figure ends with one held accessory
        // and not two.
        ASSERT_EQ(figure->heldAccessoryObjects.size(), 1u);
        EXPECT_EQ(figure->heldAccessoryObjects.front().get(), newOf[c.index]);
        EXPECT_FALSE(old->IsBeingHeld());
        EXPECT_EQ(old->State(), InteractionState::None);
        EXPECT_FALSE(Lists(figure, old));
        EXPECT_FALSE(Lists(figure->thisMoveableObject.get(), old));
        // Stays -1 when the scarf rests on none of the respawn nodes; otherwise it becomes the
        // index of the node within a thousandth of a unit of it.
        int node = -1;
        for (size_t n = 0; n < figure->objectRespawnNodes.size(); ++n)
            if ((figure->objectRespawnNodes[n]->position() - old->transform()->position()).magnitude() < 1e-3f)
                node = static_cast<int>(n);
        nodes.push_back(node);
    }
    // Without this check, three scarves that all missed the nodes would give -1, -1, -1 and pass
    // as agreeing.
    EXPECT_NE(nodes.front(), -1);
    EXPECT_TRUE(std::all_of(nodes.begin(), nodes.end(), [&](int n) { return n == nodes.front(); }));
}

TEST(BuildAKitty, AFingerPutsABowOnAndPullsItOffInEveryCopy) {
    Visit house("Craftroom");
    auto figures = Versions<BuildAKittyAccessoryHolder>(house, "KittyAccessories");
    auto bows = Versions<BuildAKittyAccessoryMoveableObject>(house, "BowAccessory");
    // Only the middle copy's bow is carried. The loop below then requires the bows and figures of
    // all three copies to have followed.
    house.CarryTo(house.Middle("BowAccessory"), house.Middle("HeadAnchor")->transform(), {0, 0.2f, 0});
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(bows[i]->IsBeingHeld());
        EXPECT_EQ(figures[i]->heldAccessoryObjects.size(), 1u);
    }
    house.game.StepSeconds(1.1);
    // Dragging one copy's bow over to the table has to empty the figures in the other copies too,
    // and take the bow out of their renderer lists.
    house.CarryTo(bows[1]->gameObject(), house.Middle("CraftTable")->transform(), {2.0f, 2.5f, 0});
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(bows[i]->IsBeingHeld());
        EXPECT_TRUE(figures[i]->heldAccessoryObjects.empty());
        EXPECT_FALSE(Lists(figures[i], bows[i]));
    }
}

TEST(BuildAKitty, TheCarriedCrayonRecoloursThePartInEveryCopyAndAFloorCrayonNothing) {
    Visit house("Craftroom");
    auto bodies = Versions<BuildAKittyColorablePart>(house, "KittyBodyPaint");
    ASSERT_EQ(bodies.size(), 3u);
    // Reads the sprite names afresh on each call, so the same lambda serves before and after
    // painting. The colour is judged by the sprite's name, one entry per copy.
    auto bodyColour = [&] {
        std::vector<std::string> out;
        for (auto* b : bodies) out.push_back(b->spriteRenderer->sprite->name());
        return out;
    };
    const std::vector<std::string> white(3, "Kitty_Body_White"), red(3, "Kitty_Body_Red");
    ASSERT_EQ(bodyColour(), white);

    // A crayon lying about that something pushes against the body.
    auto* lying = house.Middle("CrayonRed")->GetComponent<BAKCrayonMoveableObject>();
    // The trigger is called by hand with no finger down, so the crayon touches the body without
    // being carried and must leave it white.
    lying->OnTriggerEnter(house.Middle("KittyBodyPaint")->GetComponent<engine::Collider>());
    EXPECT_EQ(bodyColour(), white);

    House::Audio().ClearCalls();
    engine::GameObject* crayon = house.Middle("CrayonRed");
    house.input.Press(Visit::TouchPoint(crayon));
    house.game.Step();
    // The finger climbs over the body in three stops, 0.2, 0.6 and 1.0 above its origin, with
    // frames in between so that contact is noticed. However many stops touch the body, one squeak
    // is expected.
    for (float y : {0.2f, 0.6f, 1.0f}) {
        house.input.MoveTo(Visit::ScreenOf(house.Middle("KittyBody")->transform()->position() + engine::Vector3{0, y, 0}));
        house.game.StepFrames(3);
    }
    EXPECT_EQ(bodyColour(), red) << "every copy's kitty";
    EXPECT_EQ(House::Started("Squeak"), 1);
    // Rubbing on with the same colour is silent.
    house.input.MoveTo(Visit::ScreenOf({-8, 3, 0}));
    house.game.StepFrames(3);
    // Leaving the body and coming back makes a new contact with the same colour. The sound log was
    // not cleared in between, so the count has to stay at 1.
    house.input.MoveTo(Visit::ScreenOf(house.Middle("KittyBody")->transform()->position()));
    house.game.StepFrames(3);
    EXPECT_EQ(House::Started("Squeak"), 1);
    house.input.Release();
    house.game.StepFrames(5);
}

TEST(ChristmasTree, ALightOrnamentLightsUpWhenHungAndAPlainOneDoesNot) {
    Visit house("Craftroom", propstest::kChristmas);
    int mid = house.MiddleIndex();
    auto* tree = house.Middle("XmasTree_1")->GetComponent<ChristmasTree>();
    ASSERT_NE(tree, nullptr);
    // Several lights in a copy can share this name, so the first one found is used.
    auto* light = AllInCopy<InteractiveObject>(house, mid, "TreeLight").front();
    auto* bauble = house.Middle("BaubleRed")->GetComponent<InteractiveObject>();
    auto* glow = light->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_FALSE(glow->isPlaying());
    // The bauble is hung first on purpose: it shows that the tree's own particles start without
    // lighting the glow, and it leaves nodes[1] as the place expected for the light.
    ASSERT_TRUE(tree->HoldObject(bauble));
    EXPECT_FALSE(glow->isPlaying());
    EXPECT_TRUE(tree->treeParticle->isPlaying());
    ASSERT_TRUE(tree->HoldObject(light));
    EXPECT_TRUE(glow->isPlaying());
    EXPECT_EQ(light->transform()->parent(), tree->nodes[1].get());
    EXPECT_FALSE(light->IsBeingHeld()) << "the tree does not mark its ornaments";

    // A real drop on the tree hangs the ornament in every copy.
    house.CarryTo(house.Middle("BaubleBlue"), tree->transform(), {0.6f, 3.3f, 0});  // high, over the cat
    // The list of held objects can contain empty entries, hence the null test before the name is
    // read.
    for (auto* t : Versions<ChristmasTree>(house, "XmasTree_1"))
        EXPECT_NE(std::find_if(t->heldObjects.begin(), t->heldObjects.end(),
                               [](auto& h) { return h && h->gameObject()->name == "BaubleBlue"; }),
                  t->heldObjects.end());
}

TEST(EasterPoster, TwoEarsOfOneTypeAndPullingOneOffLeavesTheOtherInEveryCopy) {
    Visit house("Craftroom", propstest::kEaster);
    // Both ears have the same name, so they are told apart by their position in each copy's list.
    // Index 0 in one copy has to correspond to index 0 in the others for the checks after the drop
    // to mean anything.
    std::map<int, std::vector<EasterMoveableObject*>> earsOf;
    for (auto& c : house.Room()->ActiveInstances())
        earsOf[c.index] = AllInCopy<EasterMoveableObject>(house, c.index, "EarSticker");
    for (auto& c : house.Room()->ActiveInstances()) {
        auto* poster = house.InCopy(c.index, "EasterPoster_1")->GetComponent<EasterPoster>();
        ASSERT_EQ(earsOf[c.index].size(), 2u);
        ASSERT_TRUE(poster->HoldObject(earsOf[c.index][0]));
        ASSERT_TRUE(poster->HoldObject(earsOf[c.index][1]));
        EXPECT_FALSE(poster->leftEarRenderer->enabled()) << "placeholder hidden";
    }
    int mid = house.MiddleIndex();
    // Dropped in the middle copy only. Each copy must then let go of its own ear 1 and keep its
    // own ear 0.
    house.InCopy(mid, "EasterPoster_1")->GetComponent<EasterPoster>()->DropObject(earsOf[mid][1]);
    for (auto& c : house.Room()->ActiveInstances()) {
        SCOPED_TRACE(c.index);
        auto* poster = house.InCopy(c.index, "EasterPoster_1")->GetComponent<EasterPoster>();
        ASSERT_EQ(poster->heldEasterObjects.size(), 1u);
        EXPECT_EQ(poster->heldEasterObjects.front().get(), earsOf[c.index][0]);
        EXPECT_FALSE(earsOf[c.index][1]->IsBeingHeld());
        EXPECT_EQ(earsOf[c.index][1]->State(), InteractionState::Moving);
        EXPECT_FALSE(poster->leftEarRenderer->enabled()) << "the other ear still covers it";
    }
    // With the last ear gone nothing covers the placeholder, so its renderer has to be enabled
    // again in every copy, although only the middle poster was told.
    house.InCopy(mid, "EasterPoster_1")->GetComponent<EasterPoster>()->DropObject(earsOf[mid][0]);
    for (auto& c : house.Room()->ActiveInstances())
        EXPECT_TRUE(house.InCopy(c.index, "EasterPoster_1")->GetComponent<EasterPoster>()->leftEarRenderer->enabled())
            << "the ear placeholder shows again";
    EXPECT_FALSE(house.Middle("EasterPoster_1")->GetComponent<EasterPoster>()->HoldObject(
        house.Middle("Cookie")->GetComponent<InteractiveObject>()));
}
