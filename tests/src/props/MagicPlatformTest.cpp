// The bedroom's magic platform: placing a character in every copy, the arrows and taking it off again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "src/characters/OverworldChangeCharacterOutfit.h"
#include "src/characters/SpineRig.h"
#include "src/props/MagicPlatform.h"
#include "src/props/PlatformArrowTrigger.h"
#include "tests/src/shell/HouseTestUtil.h"

namespace {

using namespace nookery;

// The constructor hooks a lambda holding this to every copy's event, so a Bedroom must stay where
// it was built and not be copied. The counter is shared by the copies: one drop that reaches three
// platforms adds 3. The platform pointers are gathered once and hold only while those copies live,
// which is why no test here scrolls the room.
struct Bedroom : housetest::Visit {
    Bedroom() : Visit("Bedroom") {
        for (auto* g : InCopies("MagicPlatform")) {
            auto* p = g->GetComponent<MagicPlatform>();
            platforms.push_back(p);
            p->characterPlacedOnPlatform.Add([this] { ++placed; });
        }
    }
    // Looked up afresh on each call rather than taken from the list, so it does not rely on the
    // order in which the copies were gathered.
    MagicPlatform* Middle() { return InCopy(MiddleIndex(), "MagicPlatform")->GetComponent<MagicPlatform>(); }
    std::vector<MagicPlatform*> platforms;
    int placed = 0;
};

TEST(MagicPlatform, OneDropPlacesTheCharacterOnceInEveryCopyAndShowsTheArrows) {
    Bedroom room;
    ASSERT_EQ(room.platforms.size(), 3u);
    MagicPlatform* middle = room.Middle();
    engine::GameObject* tolla = room.InCopy(room.MiddleIndex(), "Tolla");
    ASSERT_NE(tolla, nullptr);
    room.CarryTo(tolla, middle->positioningGameobject.get(), {0, 1.5f, 0});

    EXPECT_EQ(room.placed, 3) << "once per copy";
    for (MagicPlatform* p : room.platforms) {
        SCOPED_TRACE(p->gameObject()->GetInstanceID());
        // Fatal, because the lines below follow this pointer in each copy.
        ASSERT_NE(p->CurrentCharacterChangeOutfit(), nullptr);
        // Each copy holds its own character object, so the names are compared and not the
        // pointers.
        EXPECT_EQ(p->CurrentCharacterChangeOutfit()->gameObject()->name, tolla->name);
        EXPECT_TRUE(p->GetPlatformArrowTrigger(Direction::Left)->gameObject()->activeSelf());
        EXPECT_TRUE(p->GetPlatformArrowTrigger(Direction::Right)->gameObject()->activeSelf());
        auto* body = p->CurrentCharacterChangeOutfit()->GetComponent<engine::Rigidbody>();
        EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezePositionXAndRotation);
        // Each character is measured against its own copy's platform, since the copies stand at
        // different places. Only x is checked, the one position axis that the constraints above
        // freeze.
        EXPECT_NEAR(p->CurrentCharacterChangeOutfit()->transform()->position().x, p->positioningGameobject->position().x, 1e-3);
        EXPECT_EQ(p->spineRigsSubscribed.size(), 1u) << "one drop listener for the character, whatever its colliders";
    }
}

TEST(MagicPlatform, TheArrowsCycleEveryCopyAndTakingTheCharacterOffRestoresIt) {
    Bedroom room;
    engine::GameObject* tolla = room.InCopy(room.MiddleIndex(), "Tolla");
    auto* rig = tolla->GetComponent<SpineRig>();
    // Layer and constraints are read before the drop, because being placed changes them. The last
    // two checks of the test compare against these values.
    std::string layerBefore = rig->GetObjectRenderers().front()->sortingLayerName();
    auto constraintsBefore = rig->GetRigidbody()->constraints();
    room.CarryTo(tolla, room.Middle()->positioningGameobject.get(), {0, 1.5f, 0});
    ASSERT_NE(room.Middle()->CurrentCharacterChangeOutfit(), nullptr);

    // One outfit index per tap. With two free outfits the index must alternate, so a first tap
    // that shows 1 has to be followed by 0 and 1 again. A first index of 2 would need 1 - 2 = -1
    // next and fail, which is how a task-locked outfit would be noticed.
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        room.TapBox(room.Middle()->GetPlatformArrowTrigger(Direction::Right)->gameObject());
        room.game.StepFrames(70);  // past the double-tap window
        std::vector<int> copies;
        for (MagicPlatform* p : room.platforms) copies.push_back(p->CurrentCharacterChangeOutfit()->CurrentOutfitIndex());
        // The first copy's index is repeated three times and compared with the whole list, so one
        // copy out of step fails the check.
        EXPECT_EQ(copies, std::vector<int>(3, copies.front())) << "every copy in step";
        shown.push_back(copies.front());
    }
    // Tolla has two free outfits; the task-locked ones are skipped.
    EXPECT_EQ(shown, (std::vector<int>{shown[0], 1 - shown[0], shown[0]}));

    // Opened only now, so that the captured lines come from taking the character off and not from
    // the taps before.
    engine::LogCapture log;
    room.CarryTo(tolla, room.Middle()->transform(), {-6, 2, 0});
    for (MagicPlatform* p : room.platforms) {
        EXPECT_EQ(p->CurrentCharacterChangeOutfit(), nullptr);
        EXPECT_FALSE(p->GetPlatformArrowTrigger(Direction::Right)->gameObject()->activeSelf());
    }
    EXPECT_TRUE(log.Contains("Character removed from platform."));
    EXPECT_EQ(rig->GetObjectRenderers().front()->sortingLayerName(), layerBefore);
    EXPECT_EQ(rig->GetRigidbody()->constraints(), constraintsBefore);
}

TEST(MagicPlatform, NoArrowsForOneOutfitNoPlaceForASecondCharacterNoneWithoutAWardrobe) {
    Bedroom room;
    MagicPlatform* middle = room.Middle();
    engine::GameObject* snoozle = room.InCopy(room.MiddleIndex(), "Snoozle");
    ASSERT_NE(snoozle, nullptr);
    // Only the everyday look left.
    for (auto* g : room.InCopies("Snoozle")) {
        auto* o = g->GetComponent<OverworldChangeCharacterOutfit>();
        // The wardrobe is cut in every copy and before the drop, since one drop places the
        // character in all of them.
        o->clothingSets.resize(1);
    }
    room.CarryTo(snoozle, middle->positioningGameobject.get(), {0, 1.5f, 0});
    EXPECT_EQ(room.placed, 3);
    ASSERT_NE(middle->CurrentCharacterChangeOutfit(), nullptr);
    EXPECT_FALSE(middle->GetPlatformArrowTrigger(Direction::Right)->gameObject()->activeSelf());

    engine::GameObject* tolla = room.InCopy(room.MiddleIndex(), "Tolla");
    // The first character is still on the platform here. The count staying at 3 shows that the
    // second drop raised no event in any copy.
    room.CarryTo(tolla, middle->positioningGameobject.get(), {0.8f, 2.5f, 0});
    EXPECT_EQ(room.placed, 3) << "the platform is taken";
    EXPECT_EQ(middle->CurrentCharacterChangeOutfit()->gameObject()->name, snoozle->name);

    // A character without a wardrobe is never placed.
    room.CarryTo(snoozle, middle->transform(), {-6, 2, 0});
    // Removed at once, so the very next carry already meets a character without the component. No
    // frame has to pass in between.
    for (auto* g : room.InCopies("Snoozle")) engine::DestroyImmediate(g->GetComponent<OverworldChangeCharacterOutfit>());
    // A fresh baseline: only events raised by the carry that follows can make the two counts
    // differ.
    int before = room.placed;
    room.CarryTo(snoozle, middle->positioningGameobject.get(), {0, 1.5f, 0});
    EXPECT_EQ(room.placed, before);
}

TEST(MagicPlatform, ACharacterTakenAwayWhileOnStageLeavesItEmpty) {
    Bedroom room;
    engine::GameObject* tolla = room.InCopy(room.MiddleIndex(), "Tolla");
    room.CarryTo(tolla, room.Middle()->positioningGameobject.get(), {0, 1.5f, 0});
    // Makes sure the arrow was really on, otherwise finding it off at the end would prove nothing.
    ASSERT_TRUE(room.Middle()->GetPlatformArrowTrigger(Direction::Right)->gameObject()->activeSelf());
    for (auto* g : room.InCopies("Tolla")) engine::Destroy(g);
    // The characters are destroyed without being lifted off first, so the platforms get two frames
    // to notice before they are looked at.
    room.game.StepFrames(2);
    for (MagicPlatform* p : room.platforms) {
        EXPECT_EQ(p->CurrentCharacterChangeOutfit(), nullptr);
        EXPECT_FALSE(p->GetPlatformArrowTrigger(Direction::Right)->gameObject()->activeSelf());
    }
}

}  // namespace
