// The roster: bringing characters into every copy of a room, sending them away, and the panel's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "src/characters/CharacterData.h"
#include "src/characters/CharacterPlacementArea.h"
#include "src/characters/CharacterTraversalManager.h"
#include "src/characters/CharacterTraversalPanel.h"
#include "src/characters/HeroCharacterIdentifier.h"
#include "src/characters/SpineRig.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/rooms/RoomPoolable.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUController.h"
#include "src/tutorials/FTUSaveAssistant.h"
#include "tests/src/shell/HouseTestUtil.h"

namespace nookery {
// A roster tutorial that runs until the test ends.
class WaitingTraversalFTU : public IndividualFTU {
    ENGINE_OBJECT_INLINE(WaitingTraversalFTU, IndividualFTU)
public:
    // Counts how often the tutorial was started, so a test can tell a refused roster from one
    // whose tutorial really ran.
    int started = 0;
    engine::Routine FTURoutine() override {
        ++started;
        // The condition is never true, so the routine stays suspended here and the tutorial
        // remains in progress after it starts.
        co_await engine::Until([] { return false; });
    }
};
ENGINE_REGISTER_INLINE(WaitingTraversalFTU)
}  // namespace nookery

namespace {

using namespace nookery;

// Each name is also the asset name under Characters/, and this order is the order in which the
// roster is first filled.
const std::vector<std::string> kCast = {"Tolla", "Bunno", "Finnet", "DJBopple", "Scrimp",
                                        "Moffin", "Snoozle", "Vroomie", "Cratey", "Petalwing"};

// Error lines written while it lives.
struct Errors {
    // The sink keeps a pointer to this object, so the destructor must remove it, and a copy would
    // not receive lines of its own.
    Errors() {
        sink = engine::Log::AddSink([this](const engine::LogRecord& r) {
            if (r.level == engine::LogLevel::Error) lines.push_back(r.text);
        });
    }
    ~Errors() { engine::Log::RemoveSink(sink); }
    // Matches any part of a line, so a test can look for an asset path or a phrase without knowing
    // the whole message.
    bool Any(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(part) != std::string::npos; });
    }
    int sink;
    std::vector<std::string> lines;
};

// A shipped room with the roster manager the main scene brings, holding the shipped cast.
struct RosterVisit : housetest::Visit {
    explicit RosterVisit(const std::string& room = "Kitchen") : Visit(room) {
        engine::GameObject* go = engine::GameObject::Create("CharacterTraversalManager");
        roster = go->AddComponent<CharacterTraversalManager>();
        // The component is added with an empty list and filled afterwards, so the list of spawned
        // characters is refreshed by hand once the data is in and a step has passed.
        for (auto& n : kCast) roster->characterDatas.emplace_back(engine::Resources::Load<CharacterData>("Characters/" + n));
        game.Step();
        roster->RefreshSpawnedHeroCharactersList();
    }
    CharacterData* Data(HeroCharacterID id) { return roster->GetCharacterData(id); }
    // Looks under the HeroObjects of each active copy of the room and includes inactive
    // characters. Those already marked for destruction are skipped, since they can still be found
    // until the destruction is carried out.
    std::vector<HeroCharacterIdentifier*> Copies(HeroCharacterID id) {
        std::vector<HeroCharacterIdentifier*> out;
        for (auto& c : Room()->ActiveInstances())
            for (auto* h : c.instance->HeroObjects->GetComponentsInChildren<HeroCharacterIdentifier>(true))
                if (h->CharacterID() == id && !h->gameObject()->IsPendingDestroy()) out.push_back(h);
        return out;
    }
    CharacterTraversalPanel* Panel() { return PanelManager::Instance()->GetPanel<CharacterTraversalPanel>(); }
    // Gives the characters in button order. Empty entries and buttons without data are passed
    // over, so the size is the number of characters really offered.
    std::vector<HeroCharacterID> ButtonOrder() {
        std::vector<HeroCharacterID> out;
        for (auto& b : Panel()->CharacterTraversalButtons())
            if (b && b->GetCharacterData()) out.push_back(b->GetCurrentCharacter());
        return out;
    }
    std::vector<HeroCharacterID> DataOrder() {
        std::vector<HeroCharacterID> out;
        // Each entry is dereferenced, so the roster must not hold an empty one when this is
        // called.
        for (auto& d : roster->characterDatas) out.push_back(d->CharacterName);
        return out;
    }
    void ShowRoster() {
        PanelManager::Instance()->ShowPanel<CharacterTraversalPanel>();
        game.StepFrames(3);
    }
    void HideRoster() {
        PanelManager::Instance()->HidePanel<CharacterTraversalPanel>();
        // Closing takes longer than opening: the panel gets 30 frames, about half a second, to go
        // away before it is used again.
        game.StepFrames(30);
    }
    CharacterTraversalManager* roster = nullptr;
};

TEST(Roster, ATapBringsTheCharacterIntoEveryCopyUnderTheScreenCentre) {
    RosterVisit house;
    int spawned = 0;
    house.roster->onCharacterSpawned.Add([&](engine::GameObject*) { ++spawned; });
    ASSERT_FALSE(house.roster->IsCharacterAlreadyInRoom(HeroCharacterID::Finnet));

    std::vector<engine::GameObject*> made = house.roster->SpawnCharacterInMiddleOfRoom(house.Data(HeroCharacterID::Finnet));

    // One call makes a character for each of the three active copies of the room.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(house.Copies(HeroCharacterID::Finnet).size(), 3u);
    EXPECT_TRUE(house.roster->IsCharacterAlreadyInRoom(HeroCharacterID::Finnet));
    // The outfit switcher is the template's click event: one event per copy.
    EXPECT_EQ(spawned, made[0]->GetComponent<ClickEvent>() ? 3 : 0);
    // Each copy at the same place in its own room: the visible one under the middle of the screen.
    const auto& copies = house.Room()->ActiveInstances();
    // The point (640, 360) is the middle of the screen; only its world x matters, as the height is
    // measured from the room below.
    float screenX = engine::Camera::main()->ScreenToWorldPoint({640, 360, engine::Camera::main()->nearClipPlane}).x;
    for (size_t i = 0; i < 3; ++i) {
        // The results come in the same order as the active copies, which lets the loop pair them
        // by index.
        EXPECT_EQ(made[i]->GetComponentInParent<RoomPoolable>(), copies[i].instance.get());
        EXPECT_NEAR(made[i]->transform()->position().y, copies[i].centre().y - 4, 1e-3);
        // Rooms lie at different places, so the distance from each room's own centre is compared,
        // with copy 1 as the reference.
        EXPECT_NEAR(made[i]->transform()->position().x - copies[i].centre().x,
                    made[1]->transform()->position().x - copies[1].centre().x, 1e-3);
    }
    auto middle = nookery::RoomManager::Instance()->GetRoomInstanceClosestToMiddleOfScreen();
    for (auto* m : made) {
        // Only the character in the middlemost room can stand under the screen centre; the others
        // share its offset inside their own rooms.
        if (m->GetComponentInParent<RoomPoolable>() == middle.instance.get()) {
            EXPECT_NEAR(m->transform()->position().x, screenX, 1e-3);
        }
    }
}

TEST(Roster, ATemplateWithoutAClickEventSpawnsSilently) {
    RosterVisit house;
    engine::GameObject* plain = engine::GameObject::Create("PlainVisitor");
    // The template is an ordinary object in the scene, so it is parked far away from the rooms.
    plain->transform()->SetPosition({500, 500, 0});
    plain->AddComponent<HeroCharacterIdentifier>()->characterId = HeroCharacterID::Vroomie;
    CharacterData* data = house.Data(HeroCharacterID::Vroomie);
    // The data asset is changed in place, so its own template is remembered here and put back at
    // the end of the test.
    auto keep = data->CharacterPrefab;
    data->CharacterPrefab = plain;
    int spawned = 0;
    house.roster->onCharacterSpawned.Add([&](engine::GameObject*) { ++spawned; });
    EXPECT_EQ(house.roster->InstantiateHeroObjects(data).size(), 3u);
    EXPECT_EQ(spawned, 0);
    plain->AddComponent<ClickEvent>();
    house.roster->InstantiateHeroObjects(data);
    // The first call left the count at 0, so all three events come from the second call, made once
    // the template had a click event.
    EXPECT_EQ(spawned, 3);
    data->CharacterPrefab = keep;
}

TEST(Roster, ADragOutOfTheRosterPutsTheCharacterUnderTheFinger) {
    RosterVisit house;
    engine::Vector2 finger{700, 300};
    // The press is well away from the later finger position, so the character must follow the move
    // to pass. It is stepped before the spawn so that a finger is already down to take hold.
    house.input.Press({200, 400});  // the finger is down on the roster
    house.game.Step();
    auto made = house.roster->SpawnCharacterOnCursor(house.Data(HeroCharacterID::Scrimp));
    ASSERT_EQ(made.size(), 3u);
    house.game.Step();
    ASSERT_TRUE(InputHandler::Available());
    auto* held = InputHandler::Instance()->HeldObject();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetComponent<HeroCharacterIdentifier>()->CharacterID(), HeroCharacterID::Scrimp);
    house.input.MoveTo(finger);
    house.game.StepFrames(5);
    engine::Vector2 at = housetest::Visit::ScreenOf(held->transform()->position());
    // The character may sit up to 40 pixels to either side of the finger. Only the horizontal
    // position is checked.
    EXPECT_NEAR(at.x, finger.x, 40);
    house.input.Release();
    house.game.StepFrames(60);
    // The finger holds one character, yet after the release there is still one in each of the
    // three rooms.
    EXPECT_EQ(house.Copies(HeroCharacterID::Scrimp).size(), 3u);
}

TEST(Roster, ADraggedButtonLeavingThePanelSpawnsOnceAndClosesItReleasedInsideNothing) {
    RosterVisit house;
    house.ShowRoster();
    CharacterTraversalPanel* panel = house.Panel();
    CharacterTraversalButton* button = panel->GetCharacterTraversalButton(HeroCharacterID::Finnet);
    ASSERT_NE(button, nullptr);
    engine::ui::PointerEventData e;
    // Dragged, then let go inside the panel: nothing comes.
    button->CharacterTraversalButtonOnBeginDrag();
    // Finishing the drag ends the tracking, so the pointer leaving the panel afterwards has no
    // button to act on.
    button->CharacterTraversalButtonOnFinishDrag();
    panel->OnPointerExit(e);
    EXPECT_TRUE(house.Copies(HeroCharacterID::Finnet).empty());
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());

    // The drag calls below go straight to the button, but the spawned character is held through
    // the input handler, so a finger has to be down for real.
    house.input.Press({640, 300});
    house.game.Step();
    button->CharacterTraversalButtonOnBeginDrag();
    ASSERT_TRUE(panel->trackedButton) << "Finnet's button is in view";
    panel->OnPointerExit(e);
    panel->OnPointerExit(e);  // the finger wanders out and in and out again
    house.game.StepFrames(30);
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
    // The button is inactive because its character is now in the room.
    EXPECT_FALSE(button->isButtonActive);
    ASSERT_NE(InputHandler::Instance()->HeldObject(), nullptr) << "the finger carries it on";
    house.input.Release();
    house.game.StepFrames(60);
    // Three copies and not six show that the second exit did not spawn again.
    EXPECT_EQ(house.Copies(HeroCharacterID::Finnet).size(), 3u) << "one set of copies";

    // A button scrolled out of the visible band refuses the drag.
    house.ShowRoster();
    // Petalwing comes last in the cast, and its button lies outside the visible band while the
    // list is not scrolled.
    CharacterTraversalButton* hidden = panel->GetCharacterTraversalButton(HeroCharacterID::Petalwing);
    ASSERT_FALSE(hidden->ButtonWithinViewpointBounds());
    hidden->CharacterTraversalButtonOnBeginDrag();
    EXPECT_FALSE(panel->trackedButton);
}

TEST(Roster, SendingAwayRemovesEveryCopyAndTheButtonsCatchUpAfterTheDelay) {
    RosterVisit house;
    house.roster->SpawnCharacterInMiddleOfRoom(house.Data(HeroCharacterID::Cratey));
    house.ShowRoster();
    CharacterTraversalButton* button = house.Panel()->GetCharacterTraversalButton(HeroCharacterID::Cratey);
    ASSERT_NE(button, nullptr);
    // The character was brought in before the panel was shown, so its button starts out inactive.
    EXPECT_FALSE(button->isButtonActive);

    std::vector<HeroCharacterID> gone;
    house.roster->onCharacterDespawned.Add([&](HeroCharacterID id) { gone.push_back(id); });
    house.roster->RemoveCharacterInRoom(HeroCharacterID::Cratey);
    // The event is raised once for each removed copy, so one call gives the same id three times.
    EXPECT_EQ(gone, std::vector<HeroCharacterID>(3, HeroCharacterID::Cratey));
    house.game.Step();
    EXPECT_TRUE(house.Copies(HeroCharacterID::Cratey).empty());
    house.game.StepFrames(40);  // about 0.67 s
    // Together with the step above, 41 frames have passed, about 0.68 seconds, and the button must
    // still wait. After 15 more, about 0.93 seconds in all, it must be active, so the delay ends
    // between the two.
    EXPECT_FALSE(button->isButtonActive);
    house.game.StepFrames(15);
    EXPECT_TRUE(button->isButtonActive);
    EXPECT_FALSE(house.roster->IsCharacterAlreadyInRoom(HeroCharacterID::Cratey));
}

TEST(Roster, EveryShowTakesTheRostersCurrentOrder) {
    RosterVisit house;
    house.ShowRoster();
    EXPECT_EQ(house.ButtonOrder(), house.DataOrder());
    house.HideRoster();

    // The order is changed while the panel is hidden, so the new first button has to come from the
    // next show.
    house.roster->PutSpecificCharacterAtTopOfList(HeroCharacterID::Vroomie);
    house.ShowRoster();
    ASSERT_FALSE(house.ButtonOrder().empty());
    EXPECT_EQ(house.ButtonOrder().front(), HeroCharacterID::Vroomie);
    house.HideRoster();

    // Once the roster's tutorial is done, every room load shuffles it.
    engine::GameObject::Create("FTUController")->AddComponent<FTUController>();
    FTUSaveAssistant::SaveFTUCompleted(FTUType::Traversal);
    // A fixed seed makes the shuffle the same on each run, so the check that the order differs
    // does not depend on chance.
    engine::Random::InitState(7);
    std::vector<HeroCharacterID> before = house.DataOrder();
    // The event is raised by hand, so the shuffle can be tested without leaving the room.
    nookery::RoomManager::Instance()->onRoomLoaded.Invoke();
    house.game.StepFrames(2);
    ASSERT_NE(house.DataOrder(), before);
    house.ShowRoster();
    EXPECT_EQ(house.ButtonOrder(), house.DataOrder());
    // The completed mark is saved and would carry over into other tests, so it is taken back.
    FTUSaveAssistant::SaveFTUCompleted(FTUType::Traversal, false);
}

TEST(Roster, ABadEntryIsLoggedByNameAndLeftOut) {
    // Declared before the visit, so it listens while the house is built and is destroyed after it.
    Errors errors;
    RosterVisit house;
    // Each entry is wrong in one field and otherwise complete, so the logged reason can only
    // concern that field.
    struct Case {
        const char* path;
        const char* json;
        const char* says;
    } cases[] = {
        {"Characters/TestUnknownCat", R"({"type": "CharacterData", "CharacterName": "Nobody", "CharacterRoom": "Kitchen",
          "CharacterUIImage_AssetReference": "UI_Roster_Tolla", "CharacterPrefab": "Characters/Tolla"})", "unknown character"},
        {"Characters/TestUnknownRoom", R"({"type": "CharacterData", "CharacterName": "Tolla", "CharacterRoom": "Attic",
          "CharacterUIImage_AssetReference": "UI_Roster_Tolla", "CharacterPrefab": "Characters/Tolla"})", "unknown room"},
        {"Characters/TestNoPortrait", R"({"type": "CharacterData", "CharacterName": "Tolla", "CharacterRoom": "Kitchen",
          "CharacterUIImage_AssetReference": "UI_Roster_NoSuchPicture", "CharacterPrefab": "Characters/Tolla"})", "no portrait"},
        {"Characters/TestNoTemplate", R"({"type": "CharacterData", "CharacterName": "Tolla", "CharacterRoom": "Kitchen",
          "CharacterUIImage_AssetReference": "UI_Roster_Tolla"})", "no character template"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto* bad = dynamic_cast<CharacterData*>(engine::Resources::LoadAssetFromText(c.path, c.json));
        ASSERT_NE(bad, nullptr);
        // The bad entry goes first, so a panel that stopped at it would show no buttons. All ten
        // shipped characters must still appear.
        house.roster->characterDatas.insert(house.roster->characterDatas.begin(), bad);
        house.ShowRoster();
        EXPECT_EQ(house.ButtonOrder().size(), kCast.size());
        // Lines pile up over the cases, but each path is different, so a match cannot come from an
        // earlier entry.
        EXPECT_TRUE(errors.Any(c.path)) << "the log names the asset";
        EXPECT_TRUE(errors.Any(c.says));
        EXPECT_TRUE(house.roster->InstantiateHeroObjects(bad).empty());
        // Removed before the next case, so the roster holds one bad entry at a time.
        house.roster->characterDatas.erase(house.roster->characterDatas.begin());
        house.HideRoster();
    }
}

TEST(Roster, GetCharacterDataForAnUnknownRoomLogsAndGivesNone) {
    Errors errors;
    RosterVisit house;
    EXPECT_EQ(house.roster->GetCharacterData(RoomNames::Overworld), nullptr);
    EXPECT_TRUE(errors.Any("Couldnt find data for Overworld"));
    // The same lookup by room does find data for a known room: the Bathroom belongs to Finnet.
    EXPECT_EQ(house.roster->GetCharacterData(RoomNames::Bathroom)->CharacterName, HeroCharacterID::Finnet);
}

TEST(RosterButton, OpensAndClosesTheRosterUnlessItsTutorialCanRunFirst) {
    // The button is held back only when a controller holds the tutorial, it is not yet done, and
    // the room is one where it can run. The FairyGarden case differs from the refused one in the
    // room alone.
    struct Case {
        const char* room;
        bool controller, holdsTutorial, tutorialDone;
        bool opens;
    } cases[] = {
        {"Kitchen", false, false, false, true},
        {"Kitchen", true, false, false, true},  // a tutorial the controller does not hold keeps nothing shut
        {"Kitchen", true, true, false, false},
        {"Kitchen", true, true, true, true},
        {"FairyGarden", true, true, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << " controller " << c.controller << " holds " << c.holdsTutorial
                                        << " done " << c.tutorialDone);
        // Written before the visit is built, in both directions, so that no case inherits the mark
        // of the one before.
        FTUSaveAssistant::SaveFTUCompleted(FTUType::Traversal, c.tutorialDone);
        RosterVisit house(c.room);
        WaitingTraversalFTU* tutorial = nullptr;
        if (c.controller) {
            engine::GameObject* go = engine::GameObject::Create("FTUController");
            // The object stays inactive while it is set up, so the controller wakes with the
            // tutorial already typed and in its list.
            go->SetActive(false);
            auto* ftu = go->AddComponent<FTUController>();
            if (c.holdsTutorial) {
                tutorial = go->AddComponent<WaitingTraversalFTU>();
                tutorial->FTUType = FTUType::Traversal;
                ftu->FTUs.emplace_back(tutorial);
            }
            go->SetActive(true);
            house.game.Step();
        }
        auto* hud = PanelManager::Instance()->GetPanel<RoomHUDPanel>();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->gameObject()->activeInHierarchy()) << "the room shows its HUD";
        auto* roster = house.Panel();
        shelltest::House::Audio().ClearCalls();
        hud->characterTraversalPanelButton->Clicked();
        house.game.StepFrames(5);
        EXPECT_EQ(roster->gameObject()->activeInHierarchy(), c.opens);
        if (tutorial) {
            // A press that leaves the roster shut must have started the tutorial exactly once, and
            // a press that opens it must not have started it.
            EXPECT_EQ(tutorial->started, c.opens ? 0 : 1);
        }
        // A roster that stayed shut has nothing to close, so the second press is tried only where
        // the first one opened it.
        if (!c.opens) continue;
        hud->CharacterTraversalButtonPressed();  // again: it closes, with its sound
        house.game.StepFrames(30);
        EXPECT_FALSE(roster->gameObject()->activeInHierarchy());
        EXPECT_GT(shelltest::House::Started(roster->hidePanelSoundName), 0);
    }
    FTUSaveAssistant::SaveFTUCompleted(FTUType::Traversal, false);
}

}  // namespace
