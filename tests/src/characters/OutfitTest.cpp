// Outfits: cycling through the sets a character may wear, what is saved, full hands, the wardrobe task,
// and room clothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/base/Log.h"
#include "engine/input/InputSimulator.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Game.h"
#include "src/characters/AllowChangeOutfitAfterAnimationComplete.h"
#include "src/characters/OverworldChangeCharacterOutfit.h"
#include "src/characters/RoomChangeCharacterOutfit.h"
#include "src/characters/RoomClothingItemMovable.h"
#include "src/characters/SpineRig.h"
#include "src/progression/UnlockContentTask.h"
#include "src/progression/UnlockContentTaskManager.h"
#include "tests/src/shell/HouseTestUtil.h"

namespace {

using namespace nookery;
using Task = UnlockContentTaskTypes::MainTaskType;

// The managers as the main scene brings them (the room manager names the room), the given tasks done or
// not, then a room with Tolla and Bunno from their shipped templates and the two bedroom skirts.
struct Wardrobe {
    // Both saved outfits are deleted before a scene is loaded, so a look stored by an earlier test
    // cannot come back in this one. Load may write Tolla's key again afterwards.
    Wardrobe(const std::string& room, std::vector<std::pair<Task, bool>> tasks) : game(tapchains::WithHooks()) {
        engine::PlayerPrefs::DeleteKey("Outfit/Tolla");
        engine::PlayerPrefs::DeleteKey("Outfit/Bunno");
        game.LoadSceneFromText("Main", R"({"objects": [{"name": "Managers", "components": [
            {"type": "RoomManager", "currentRoom": ")" + room + R"("}, {"type": "UnlockContentTaskManager"}]}]})");
        // The managers get one step before Instance() is asked for, and the tasks are added to the
        // running manager before Load brings in the characters that depend on them.
        game.Step();
        auto* manager = UnlockContentTaskManager::Instance();
        int n = 0;
        // The asset numbers start from 1 in each fixture, so a later Wardrobe loads its tasks
        // under the same paths, such as Tasks/OutfitTest1.
        for (auto [type, done] : tasks) {
            auto* t = dynamic_cast<UnlockContentTask*>(engine::Resources::LoadAssetFromText(
                "Tasks/OutfitTest" + std::to_string(++n), R"({"type": "UnlockContentTask", "taskType": ")" +
                                                                  engine::EnumName(type) +
                                                                  R"(", "subTaskTypes": ["Football"], "interactionsNeeded": 1})"));
            // Each task has one subtask needing one interaction, so goalProgress holds a single
            // entry: 1 meets the need and 0 leaves the task open.
            t->goalProgress = {done ? 1 : 0};
            manager->unlockContentTasks.emplace_back(t);
        }
    }
    // With savedTolla at 0 nothing is written and the key stays absent, as the constructor left
    // it. Any other value must be stored before the room loads, because the characters take up
    // their saved outfit as the room starts.
    void Load(int savedTolla = 0) {
        if (savedTolla) engine::PlayerPrefs::SetInt("Outfit/Tolla", savedTolla);
        game.LoadSceneFromText("Room", tapchains::RoomScene(R"(,
          {"prefab": "Characters/Tolla", "name": "Tolla", "position": [-3, -3.5, 0]},
          {"prefab": "Characters/Bunno", "name": "Bunno", "position": [3, -3.5, 0]})" +
                                                           Skirt("RainbowSkirt", -6) + Skirt("FlowerSkirt", 6)));
        // The characters get five frames to start before they are looked up. Either pointer stays
        // null if its object is not found.
        game.StepFrames(5);
        tolla = Find<OverworldChangeCharacterOutfit>("Tolla");
        bunno = Find<OverworldChangeCharacterOutfit>("Bunno");
    }
    // Gives a piece of JSON that begins with a comma, so it can follow the objects already in the
    // list. Name, sprite and outfit id all come from the one id: "FlowerSkirt" shows the sprite
    // Outfit_FlowerSkirt.
    static std::string Skirt(const std::string& id, float x) {
        return R"(, {"name": ")" + id + R"(", "position": [)" + std::to_string(x) + R"(, -3.4, 0], "layer": "Moveable",
          "components": [{"type": "SpriteRenderer", "sprite": "Outfit_)" + id + R"(", "sortingOrder": 5},
            {"type": "BoxCollider", "size": [1, 0.6]}, {"type": "Rigidbody"},
            {"type": "RoomClothingItemMovable", "outfitId": ")" + id + R"(", "holdableBy": ["Bunno"]}]})";
    }
    template <class T>
    static T* Find(const std::string& name) {
        engine::GameObject* g = engine::GameObject::Find(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // A slot with no attachment reads as an empty string, so tests can compare for "nothing shown"
    // as they do for a name.
    static std::string Shown(OverworldChangeCharacterOutfit* o, const std::string& slot) {
        return o->Skeleton()->GetAttachment(slot).value_or("");
    }
    // Members are built in this order and destroyed in reverse, so the game exists before the
    // input simulator and outlives it.
    engine::testing::Game game;
    engine::InputSimulator input;
    OverworldChangeCharacterOutfit* tolla = nullptr;
    OverworldChangeCharacterOutfit* bunno = nullptr;
};

// Tolla's sets: 0 and 1 free, 2 unlocked by TaskPack03, 3 by TaskPack22.
TEST(Outfits, CyclingSkipsLockedSetsAndWrapsBothWays) {
    // In the last case set 2 is locked and set 3 is open. Forwards from 0 gives 1, then 3 past the
    // locked set, then 0 by wrapping; backwards wraps to 3 at once, then gives 1 and 0.
    struct Case {
        bool partyDone, wardrobeDone;
        std::vector<int> forwards, backwards;  // from 0, tap after tap
    } cases[] = {
        {false, false, {1, 0, 1}, {1, 0, 1}},
        {true, false, {1, 2, 0}, {2, 1, 0}},
        {true, true, {1, 2, 3, 0}, {3, 2, 1, 0}},
        {false, true, {1, 3, 0}, {3, 1, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "party " << c.partyDone << " wardrobe " << c.wardrobeDone);
        // A new fixture for each case gives the manager just that case's tasks and starts Tolla
        // without a saved outfit.
        Wardrobe w("Bedroom", {{Task::TaskPack03, c.partyDone}, {Task::TaskPack22, c.wardrobeDone}});
        w.Load();
        ASSERT_NE(w.tolla, nullptr);
        std::vector<int> seen;
        for (size_t i = 0; i < c.forwards.size(); ++i) {
            w.tolla->SetNextOutfit(nullptr);
            seen.push_back(w.tolla->CurrentOutfitIndex());
        }
        EXPECT_EQ(seen, c.forwards);
        // The forward run can end away from 0, as {1, 0, 1} does, so she is put back before the
        // backward run, whose expected list also starts from 0.
        w.tolla->SetToOutfit(0);
        seen.clear();
        for (size_t i = 0; i < c.backwards.size(); ++i) {
            w.tolla->SetToPreviousOutfit();
            seen.push_back(w.tolla->CurrentOutfitIndex());
        }
        EXPECT_EQ(seen, c.backwards);
    }
}

TEST(Outfits, TheSavedOutfitComesBackUnlessItIsTheDefaultOrNoLongerThere) {
    // The sets are numbered 0 to 3. A saved 2 is restored with sparkles because TaskPack03 is
    // done; 9 is past the end, so it logs an error and falls back to 0 without sparkles.
    struct Case {
        int saved;
        int shown;
        std::string body;
        bool sparkles;
        bool logged;
    } cases[] = {
        {0, 0, "Body", false, false},
        {2, 2, "Outfit2", true, false},
        {9, 0, "Body", false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.saved);
        Wardrobe w("Bedroom", {{Task::TaskPack03, true}});
        // The capture starts after the managers are set up and before the room loads, so it holds
        // what is logged while the saved outfit is restored.
        engine::LogCapture log;
        w.Load(c.saved);
        EXPECT_EQ(w.tolla->CurrentOutfitIndex(), c.shown);
        EXPECT_EQ(Wardrobe::Shown(w.tolla, "Body"), c.body);
        EXPECT_EQ(w.tolla->outfitParticleSystem->isPlaying(), c.sparkles);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error) > 0, c.logged);
    }
}

TEST(Outfits, SparklesWheneverTheLookChangesAndNotWhenItStaysTheSame) {
    Wardrobe w("Bedroom", {});
    w.Load();
    // No frame is stepped between the calls below, so the sparkles have to start within
    // SetToOutfit itself.
    engine::ParticleSystem* fx = w.tolla->outfitParticleSystem.get();
    w.tolla->SetToOutfit(1);
    EXPECT_TRUE(fx->isPlaying());
    // Stopping the effect by hand means that if it plays after the next call, that call started
    // it.
    fx->Stop();
    w.tolla->SetToOutfit(1);
    EXPECT_FALSE(fx->isPlaying()) << "the same outfit again";
    w.tolla->SetToOutfit(0);
    EXPECT_TRUE(fx->isPlaying()) << "back to the everyday look";
    // The fallback of -1 tells a stored 0 from a missing key: going back to the everyday look has
    // to be saved too.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Outfit/Tolla", -1), 0);
}

TEST(Outfits, AnOutfitThatFillsAHandEmptiesItAndRefusesItemsUntilTakenOff) {
    Wardrobe w("Bedroom", {{Task::TaskPack22, true}});
    w.Load();
    SpineRig* rig = Wardrobe::Find<SpineRig>("Tolla");
    auto* skirt = Wardrobe::Find<InteractiveObject>("RainbowSkirt");
    // The skirt is put straight into her right hand through the rig, without a drag, so the
    // balloon outfit finds that hand occupied.
    ASSERT_TRUE(rig->HoldObject(/*right*/ true, skirt));
    w.tolla->SetToOutfit(3);
    EXPECT_EQ(rig->rightHeldObject.get(), nullptr) << "the balloon's hand let go";
    // The arm counts as holding although no object is in it: the balloon is an attachment in the
    // HeldItem slot. The flag is what keeps the hand occupied, so it must be cleared when the
    // outfit comes off.
    EXPECT_TRUE(rig->rightArmHoldingObject);
    EXPECT_EQ(Wardrobe::Shown(w.tolla, "HeldItem"), "Balloon");
    w.tolla->SetToOutfit(0);
    EXPECT_FALSE(rig->rightArmHoldingObject);
    EXPECT_EQ(Wardrobe::Shown(w.tolla, "HeldItem"), "");
}

TEST(Outfits, OnceTheWardrobeTaskIsDoneTapsChangeOutfitsOnlyInTheOverworld) {
    // Only a finished task outside the overworld stops the change. The third case keeps the task
    // done and changes just the room.
    struct Case {
        const char* room;
        bool wardrobeDone;
        bool changes;
    } cases[] = {
        {"Bedroom", false, true},
        {"Bedroom", true, false},
        {"Overworld", true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << " wardrobe " << c.wardrobeDone);
        Wardrobe w(c.room, {{Task::TaskPack22, c.wardrobeDone}});
        w.Load();
        // Sounds started while the room loaded are forgotten here, so a Chime counted below
        // belongs to the tap.
        shelltest::House::Audio().ClearCalls();
        // Bunno: the heroine waits for the overworld's hug before she can be dressed there.
        w.input.Tap(tapchains::ScreenOf(w.bunno->transform()->position() + engine::Vector3{0, 1.5f, 0}));
        w.game.StepFrames(5);
        // Bunno's saved outfit was deleted by the fixture, so he starts at 0 and any other index
        // means that the tap dressed him.
        EXPECT_EQ(w.bunno->CurrentOutfitIndex() != 0, c.changes);
        EXPECT_EQ(shelltest::House::Started("Chime") > 0, c.changes) << "the tap's sound";
    }
}

TEST(Outfits, ASlotTheSkeletonLacksIsLoggedAndTheRestShows) {
    Wardrobe w("Bedroom", {});
    w.Load();
    // The unknown slot goes in front of the set's own entries, so the Body check at the end shows
    // that the remaining entries are applied after the failed one.
    w.tolla->clothingSets[1].ClothingSet.insert(w.tolla->clothingSets[1].ClothingSet.begin(), {"Cape", "Red"});
    engine::LogCapture log;
    w.tolla->SetToOutfit(1);
    EXPECT_GT(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(Wardrobe::Shown(w.tolla, "Body"), "Outfit1");
}

TEST(RoomClothing, ASecondSkirtSendsTheFirstBackAndDroppingAllFreesIt) {
    Wardrobe w("Bedroom", {});
    w.Load();
    auto* wardrobe = Wardrobe::Find<RoomChangeCharacterOutfit>("Tolla");
    auto* rainbow = Wardrobe::Find<RoomClothingItemMovable>("RainbowSkirt");
    auto* flower = Wardrobe::Find<RoomClothingItemMovable>("FlowerSkirt");
    SpineRig* rig = Wardrobe::Find<SpineRig>("Tolla");
    ASSERT_TRUE(wardrobe && rainbow && flower);

    // Dropped onto her: she wears it and the skirt itself is put away.
    rainbow->SetState(InteractionState::Dropped);
    // Setting the state and calling OnContact by hand stands for a drop onto her, so the result
    // does not depend on a fall or on collision timing.
    rainbow->OnContact(rig->thisCollider.get());
    EXPECT_EQ(wardrobe->WornOutfit(), RoomOutfitId::RainbowSkirt);
    EXPECT_FALSE(rainbow->gameObject()->activeSelf());
    EXPECT_EQ(Wardrobe::Shown(w.tolla, "Skirt"), "RainbowSkirt");

    flower->SetState(InteractionState::Dropped);
    flower->OnContact(rig->thisCollider.get());
    EXPECT_EQ(Wardrobe::Shown(w.tolla, "Skirt"), "FlowerSkirt");
    // The replaced skirt is made active again and moved to the wearer's x, since it was put away
    // when she put it on.
    EXPECT_TRUE(rainbow->gameObject()->activeSelf());
    EXPECT_NEAR(rainbow->transform()->position().x, rig->transform()->position().x, 1e-3);
    // It comes back as None and not as Dropped, which is why the state is set again before the
    // contact with Bunno further down.
    EXPECT_EQ(rainbow->State(), InteractionState::None);

    // Dropping everything takes off worn clothing as well as held items: the slot empties and the
    // skirt object returns. Wearing the same skirt once more then shows that it was really
    // released.
    rig->DropAllItems();
    EXPECT_EQ(wardrobe->WornOutfit(), RoomOutfitId::None);
    EXPECT_EQ(Wardrobe::Shown(w.tolla, "Skirt"), "");
    EXPECT_TRUE(flower->gameObject()->activeSelf());
    flower->SetState(InteractionState::Dropped);
    flower->OnContact(rig->thisCollider.get());
    EXPECT_EQ(wardrobe->WornOutfit(), RoomOutfitId::FlowerSkirt);

    // Bunno has no skirts: he holds it instead.
    rainbow->SetState(InteractionState::Dropped);
    SpineRig* bunno = Wardrobe::Find<SpineRig>("Bunno");
    // The contact is with the trigger on his right arm, not with his body collider, and he is the
    // one named in the skirt's holdableBy list.
    rainbow->OnContact(bunno->transform()->Find("RightArmTrigger")->gameObject()->GetComponent<engine::Collider>());
    EXPECT_TRUE(rainbow->IsBeingHeld());
}

TEST(OverworldHug, TheHugGivesWayToThePairWhoThenWearTheirSavedOutfits) {
    // The outfit is stored before the visit is built, so it is there when the pair load. The key
    // is removed at the end because preferences outlast this visit.
    engine::PlayerPrefs::SetInt("Outfit/Tolla", 1);
    housetest::Visit house("Overworld");
    auto* hug = Wardrobe::Find<AllowChangeOutfitAfterAnimationComplete>("TollaMoffin Hugging");
    ASSERT_NE(hug, nullptr);
    auto* tolla = hug->overworldTollaChangeCharacterOutfit.get();
    ASSERT_NE(tolla, nullptr);
    // One enabled slot renderer is enough to count as visible, so the check during the hug fails
    // if even a single part of her shows.
    auto visible = [](engine::Skeleton* s) {
        for (auto* r : s->SlotRenderers())
            if (r->enabled()) return true;
        return false;
    };
    // Still hugging (the visit has played a second of it).
    EXPECT_FALSE(hug->HandedOver());
    EXPECT_FALSE(visible(hug->OtherTollaObjectRenderer.get()));
    EXPECT_TRUE(tolla->triggerOnNoVersions) << "no dressing during the hug";
    // With the second already played by the visit, this comes to about 3.5 seconds, by which time
    // the hug must have handed over.
    house.game.StepSeconds(2.5);
    EXPECT_TRUE(hug->HandedOver());
    EXPECT_FALSE(hug->gameObject()->activeSelf());
    EXPECT_TRUE(visible(hug->OtherTollaObjectRenderer.get()));
    EXPECT_TRUE(visible(hug->otherMoffinObjectRenderer.get()));
    EXPECT_EQ(tolla->CurrentOutfitIndex(), 1) << "the saved outfit is back";
    EXPECT_FALSE(tolla->triggerOnNoVersions);
    engine::PlayerPrefs::DeleteKey("Outfit/Tolla");
}

}  // namespace
