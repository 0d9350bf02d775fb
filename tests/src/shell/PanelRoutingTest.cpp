// The room shell with the panel shell: the input blocker and the fade during switches, the back key with a
// panel on top, the interface filtering touches, and the panel-opening component.
#include <gtest/gtest.h>

#include "ShellTestUtil.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "src/shell/ui/buttons/PushButton.h"
#include "src/shell/events/OpenPanelEvent.h"
#include "src/shell/input/InputExtension.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/ui/panels/FadePanel.h"
#include "src/shell/ui/panels/InputBlockerPanel.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/shell/ui/panels/SettingsPanel.h"

using namespace nookery;
using engine::Vector3;
using shelltest::House;

namespace {
// The interface canvas with its panel manager, a fade panel, an input blocker and a plain pop-up, all
// full-screen; kept across room loads like the main scene's.
const char* kInterface = R"({ "objects": [
  { "id": 1, "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
  { "id": 10, "name": "UICanvas", "components": [
      { "type": "RectTransform" }, { "type": "Canvas" },
      { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720] },
      { "type": "GraphicRaycaster" }, { "type": "PanelManager" } ] },
  { "id": 11, "name": "Fade", "parent": 10, "active": false, "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": [0, 0, 0, 0], "raycastTarget": false },
      { "type": "FadePanel", "panelShowType": "Modal" } ] },
  { "id": 12, "name": "Blocker", "parent": 10, "active": false, "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": [0, 0, 0, 0] },
      { "type": "InputBlockerPanel", "panelShowType": "Modal" } ] },
  { "id": 13, "name": "Popup", "parent": 10, "active": false, "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": [1, 1, 1, 0.5] },
      { "type": "Panel", "panelShowType": "Normal" } ] },
  { "id": 14, "name": "HUD", "parent": 10, "active": false, "components": [
      { "type": "RectTransform" }, { "type": "RoomHUDPanel", "panelShowType": "Normal" } ] },
  { "id": 15, "name": "Settings", "parent": 10, "active": false, "components": [
      { "type": "RectTransform" }, { "type": "SettingsPanel", "panelShowType": "Normal" } ] }
] })";

// Puts a room under a live interface for the routing tests. The interface scene has to be loaded
// first, because the kitchen load that follows carries it along and the panel manager must already
// be there when the room comes up.
struct WithInterface : House {
    WithInterface() : House(2) {
        game.LoadSceneFromText("Interface", kInterface);
        game.Step();
        game.LoadScene("Kitchen");
        game.StepFrames(10);
        // The kitchen was loaded straight through the game and not through SwitchScene, so the
        // manager's current room is set by hand to agree with the scene. Back key and switch tests
        // start from this state.
        rooms->currentRoom = RoomNames::Kitchen;
        panels = PanelManager::Instance();
    }
    // Looks a panel up by its object's name. The pop-up is a plain Panel with no type of its own,
    // so a name is the clear way to ask for it; the fade, HUD and settings panels are fetched by
    // type instead.
    Panel* Named(const char* name) { return panels->GetPanel(std::string(name)); }
    PanelManager* panels = nullptr;
};

// Counts the pointer-ups its object is handed.
class UpCounter : public engine::Behaviour, public engine::ui::IPointerUpHandler {
    ENGINE_OBJECT_INLINE(UpCounter, engine::Behaviour)
public:
    int ups = 0;
    void OnPointerUp(engine::ui::PointerEventData&) override { ++ups; }
};

// Reads how far the lamp of copy 0 has been clicked through: -1 while no click has reached it, 0
// after the first one. The tests use it to tell a touch that got to the room from one the
// interface kept.
int LampIndex(House& h) {
    return h.InCopy(0, "Lamp")->GetComponent<InteractiveObject>()->clickEvent->indexOfCurrentTrigger;
}
}  // namespace

// Follows two kinds of scene change. A room switch raises the blocker at once and lowers it after
// the load, while a minigame entry fades the screen out, loads, and fades back in.
TEST(PanelRouting, ASwitchBlocksInputUntilTheRoomIsLoadedAndAMinigameEntryFadesOutAndBackIn) {
    WithInterface h;
    ASSERT_NE(h.panels, nullptr);
    Panel* blocker = h.Named("Blocker");
    h.rooms->SwitchScene(RoomNames::Bathroom);
    EXPECT_TRUE(blocker->gameObject()->activeSelf());
    // 0.3 s falls inside the half second for which a switch holds input before it loads, so the
    // blocker must still be up.
    h.game.StepSeconds(0.3);
    EXPECT_TRUE(blocker->gameObject()->activeSelf());
    while (engine::SceneManager::GetActiveScene().name() != "Bathroom") h.game.Step();
    // The blocker is checked one frame after the scene turns active, which gives the manager a
    // frame to finish the switch.
    h.game.Step();
    EXPECT_FALSE(blocker->gameObject()->activeSelf());

    auto* fade = h.panels->GetPanel<FadePanel>();
    h.rooms->BeginMinigameTransition({0, 0, -10}, 0.5f, "FeedBunnyGame");
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    // Half of the 0.5 s fade has passed, so t is 0.5 and out-quad gives 1 - (1 - 0.5)² = 0.75. A
    // linear fade would stand at 0.5, outside the tolerance of 0.1.
    h.game.StepSeconds(0.25);
    EXPECT_NEAR(fade->image->color.a, 0.75f, 0.1f) << "half way on the default out-quad ease";
    while (engine::SceneManager::GetActiveScene().name() != "FeedBunnyGame") h.game.Step();
    h.game.StepSeconds(1.1);
    EXPECT_NEAR(fade->image->color.a, 0.0f, 1e-3);
    EXPECT_FALSE(fade->gameObject()->activeSelf()) << "hidden once faded back in";
}

// One key press does one thing: the first closes the pop-up and leaves the kitchen active, and
// only the second, with the pop-up gone, goes to the overworld.
TEST(PanelRouting, TheBackKeyHandsItselfToThePanelOnTopInsteadOfLeavingTheRoom) {
    WithInterface h;
    Panel* popup = h.Named("Popup");
    h.panels->ShowPanel(popup->GetTypeInfo());
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    h.game.StepSeconds(RoomManager::backKeyGraceTime);  // the room has been on screen a while
    h.rooms->AndroidBackButtonPressed();
    // Five frames would be enough for a scene change to show, as the same wait after the second
    // press proves, so finding the kitchen still active means that no load was begun.
    h.game.StepFrames(5);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Kitchen");
    h.rooms->AndroidBackButtonPressed();
    h.game.StepFrames(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Overworld");
}

// Taps the same screen point with and without a full-screen pop-up over it, then starts a long tap
// and lets a fade interrupt it.
TEST(PanelRouting, APanelUnderTheFingerKeepsTheTouchAndTheFadeCancelsAPendingLongTap) {
    WithInterface h;
    // The point is taken one unit below the lamp's origin and worked out once, so both taps land
    // on exactly the same spot and only the pop-up differs.
    engine::Vector2 lamp = House::ScreenOf(h.InCopy(0, "Lamp")->transform()->position() + Vector3{0, -1, 0});
    Panel* popup = h.Named("Popup");
    h.panels->ShowPanel(popup->GetTypeInfo());
    h.game.Step();
    h.input.Tap(lamp);
    EXPECT_EQ(LampIndex(h), -1) << "the pop-up covers the room";
    EXPECT_FALSE(InputExtension::mouseOverObjects().empty());
    popup->Hide();
    h.game.StepFrames(3);
    // The identical tap now moves the index from -1 to 0, which shows that the earlier one failed
    // because of the pop-up and not because it missed the lamp.
    h.input.Tap(lamp);
    EXPECT_EQ(LampIndex(h), 0);

    // A long tap building up while the screen fades is called off in the same frame.
    for (auto* g : h.InCopies("Lamp"))
        g->GetComponent<InteractiveObject>()->longTapEvent = g->GetComponent<ClickEvent>();
    h.game.StepSeconds(1.2);
    h.input.Press(lamp);
    h.game.Step();
    InputHandler* input = InputHandler::Instance();
    // The long tap must be seen running before the fade; otherwise the later check for an empty
    // coroutine would pass without anything having been cancelled.
    ASSERT_TRUE(input->LongTapStartingCoroutine);
    // The finger is still down here, so the coroutine can end only through the fade and not
    // through a release.
    h.rooms->Fade(0.5f);
    h.game.Step();
    EXPECT_FALSE(input->LongTapStartingCoroutine);
    h.input.Release();
    h.game.Step();
}

// Drives the component's pointer handlers directly with one event object, rewriting the object
// under the pointer between calls. Pressing the button and releasing over the lamp leaves the
// pop-up closed; pressing and releasing on the button opens it.
TEST(PanelRouting, APanelOpensWhenItsButtonIsPressedAndReleasedOnTheSameObject) {
    WithInterface h;
    engine::GameObject* button = engine::GameObject::Create("HelpButton");
    auto* open = button->AddComponent<OpenPanelEvent>();
    open->panelName = "Popup";
    engine::ui::PointerEventData e;
    e.pointerCurrentRaycast.gameObject = button;
    open->OnPointerDown(e);
    e.pointerCurrentRaycast.gameObject = h.InCopy(0, "Lamp");
    open->OnPointerUp(e);
    EXPECT_FALSE(h.Named("Popup")->gameObject()->activeSelf()) << "released elsewhere";
    e.pointerCurrentRaycast.gameObject = button;
    open->OnPointerDown(e);
    open->OnPointerUp(e);
    EXPECT_TRUE(h.Named("Popup")->gameObject()->activeSelf());
}

TEST(PanelRouting, TheHUDAndTheModalPanelsAreKnownByTheirTypes) {
    WithInterface h;
    // Lets the back key's grace time run out first, since a press that comes too soon after a
    // scene appears is ignored.
    h.game.StepSeconds(RoomManager::backKeyGraceTime);
    auto* hud = h.panels->GetPanel<RoomHUDPanel>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->gameObject()->activeSelf()) << "the room's HUD comes up with the room";

    // The settings panel takes every touch while it shows; the back key closes it first.
    auto* settings = h.panels->GetPanel<SettingsPanel>();
    // The HUD is already active at this point and still does not count as interface under the
    // pointer, so touches reach the room.
    EXPECT_FALSE(InputExtension::PointerOverUI());
    h.panels->ShowPanel<SettingsPanel>();
    // Asked with no frame in between, so the answer has to change as soon as the panel is shown.
    // In the scene text the settings panel has no Image and the same show type as the HUD, so its
    // panel type makes the difference.
    EXPECT_TRUE(InputExtension::PointerOverUI());
    h.rooms->AndroidBackButtonPressed();
    h.game.StepFrames(2);
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_FALSE(InputExtension::PointerOverUI());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Kitchen");

    // With only the HUD on top, the back key leaves the room.
    h.rooms->AndroidBackButtonPressed();
    h.game.StepFrames(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Overworld");
}

// Hands a ready-made hit list to the dispatcher. The label has no PushButton and is passed over,
// the first button gets the pointer-up, and the search ends there, giving counts of 0, 1 and 0.
TEST(PanelRouting, AReleaseOverTheInterfaceGoesToTheFirstButtonUnderIt) {
    WithInterface h;
    // Every object gets a counter but only some get a PushButton, so the label would record a
    // release wrongly sent to it.
    auto make = [](const char* name, bool button) {
        engine::GameObject* g = engine::GameObject::Create(name);
        if (button) g->AddComponent<PushButton>();
        return g->AddComponent<UpCounter>();
    };
    UpCounter* label = make("Label", false);
    UpCounter* first = make("FirstButton", true);
    UpCounter* second = make("SecondButton", true);
    std::vector<engine::ui::RaycastResult> under(3);
    under[0].gameObject = label->gameObject();  // in ray-cast order: a plain graphic on top
    under[1].gameObject = first->gameObject();
    under[2].gameObject = second->gameObject();
    InputExtension::CallOnPointerUpOnResults(under);
    EXPECT_EQ(label->ups, 0);
    EXPECT_EQ(first->ups, 1);
    EXPECT_EQ(second->ups, 0);
}
