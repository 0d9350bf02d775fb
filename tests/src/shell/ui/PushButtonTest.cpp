// Push buttons: clicks against drags and scroll views, fake clicks, sounds, the global lock, one-shot
// buttons, waiting for the release animation, drag callbacks and the observable toggle.
#include "UITestKit.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/reflect/Methods.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/core/ObservableRegistry.h"
#include "src/core/PermissionManager.h"
#include "src/core/Singleton.h"
#include "src/shell/ui/buttons/DragablePushButton.h"
#include "src/shell/ui/buttons/ObservableToggleButton.h"
#include "src/shell/ui/buttons/PushButton.h"
#include "src/shell/ui/buttons/Touchable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

using namespace uikit;
using nookery::PushButton;
using engine::Vector2;

namespace {

// Target of the buttons' click actions. Each button object carries its own, so the object name in
// the journal entry tells which button ran its actions.
class Receiver : public engine::Behaviour {
    ENGINE_OBJECT_INLINE(Receiver, engine::Behaviour)
public:
    void Ping() { Journal().push_back("ping " + gameObject()->name); }
};
// Registration lets the scene JSON create the component, and the method entry below lets an action
// find "Ping" by its name. Both names are repeated as strings in Button, so a rename has to be
// made there too.
ENGINE_REGISTER_INLINE(Receiver)
ENGINE_METHOD(Receiver, Ping)

class SoundSettings : public nookery::Singleton<SoundSettings> {
    ENGINE_OBJECT_INLINE(SoundSettings, nookery::Singleton<SoundSettings>)
public:
    // Starts as true, which is why the toggle test expects the enabled sprite before the first
    // tap.
    nookery::Observable<bool> musicOn{true};
};
// The constant that follows exists for its initializer: it runs before the tests and enters
// "SoundSettings.musicOn" in the registry, the path by which a toggle button's observableTarget
// finds the value.
ENGINE_REGISTER_INLINE(SoundSettings)
const bool kRegistered = nookery::ObservableRegistry::Singleton<SoundSettings>("SoundSettings") &&
                         nookery::ObservableRegistry::Property<SoundSettings>("SoundSettings", "musicOn",
                                                                              &SoundSettings::musicOn);

// A button object under `parent`, its centre `pos` from the parent's centre.
std::string Button(int id, const std::string& name, int parent, Vector2 pos, const std::string& type = "PushButton",
                   const std::string& fields = "") {
    // The extra fields are pasted in right after the actions array, so they must begin with a
    // comma or be left out. The click action points at the Receiver on the same object through its
    // id. At 240 by 140, a button reaches 120 px to each side of its centre and 70 px up and down:
    // Play covers x 520 to 760 and y 490 to 630.
    return ",\n{ \"id\": " + std::to_string(id) + ", \"name\": \"" + name + "\", \"parent\": " + std::to_string(parent) +
           ", \"components\": [ { \"type\": \"RectTransform\", \"anchoredPosition\": [" + std::to_string(pos.x) + ", " +
           std::to_string(pos.y) + "], \"sizeDelta\": [240, 140] }, { \"type\": \"Image\" }, " +
           "{ \"type\": \"Animator\", \"controller\": \"Animators/PushButton\" }, { \"type\": \"" + type +
           "\", \"clickSoundName\": \"UITest/Click\", \"onClickActions\": [ { \"target\": \"#" + std::to_string(id) + "/Receiver\", "
           "\"method\": \"Ping\" } ]" + fields + " }, { \"type\": \"Receiver\" } ] }";
}

// Play (screen 640, 560) and Stop (screen 1040, 560) on the canvas; a vertical list (screen 340..940 x
// 60..360) whose content holds Item at the top (screen 640, 285).
std::string Scene(const std::string& playFields = "", const std::string& playType = "PushButton") {
    // Offsets count from the canvas centre at (640, 360), so Play's (0, 200) lands at (640, 560).
    // The content is 900 high in a 300 high window, which leaves 600 px to scroll, and without
    // inertia it stops where the drag stops. Item hangs 75 below the content's top edge, and moves
    // along with it. MusicOn and MusicOff are bare objects that stand in as the toggle's two
    // sprites.
    return CanvasScene(std::string(R"(,
      { "id": 2, "name": "Hub", "components": [ { "type": "Receiver" } ] })") +
                       Button(20, "Play", 10, {0, 200}, playType, playFields) + Button(21, "Stop", 10, {400, 200}) + R"(,
      { "id": 30, "name": "List", "parent": 10, "components": [
          { "type": "RectTransform", "anchoredPosition": [0, -150], "sizeDelta": [600, 300] },
          { "type": "Image", "color": "#DDEEFF" }, { "type": "RectMask2D" },
          { "type": "ScrollRect", "content": "#31", "horizontal": false, "movementType": "Clamped",
            "inertia": false } ] },
      { "id": 31, "name": "Content", "parent": 30, "components": [
          { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "sizeDelta": [0, 900] } ] })" +
                       Button(32, "Item", 31, {0, -75}, "PushButton") +
                       R"(, { "id": 40, "name": "Settings", "components": [ { "type": "SoundSettings" } ] },
                          { "id": 41, "name": "MusicOn", "parent": 20 }, { "id": 42, "name": "MusicOff", "parent": 20 })");
}

class Buttons : public ShellUITest {
protected:
    // The button lock and the keyboard flag are static and outlive a scene. Left set, they would
    // bar buttons or show highlights in whichever test runs next.
    void TearDown() override {
        PushButton::UnlockButtons();
        nookery::PlatformDetection::IsKeyboardInput = false;
        ShellUITest::TearDown();
    }
    // The scene text depends on the arguments, so each test loads its own instead of having it
    // done in SetUp. ASSERT_TRUE returns without a value on failure, so the helper has to be void.
    void LoadButtons(const std::string& playFields = "", const std::string& playType = "PushButton") {
        Load(Scene(playFields, playType));
        game->Step();  // the buttons' animators show their first state
        play = P<PushButton>("Play"), stop = P<PushButton>("Stop"), item = P<PushButton>("Item");
        ASSERT_TRUE(play && stop && item);
    }
    // Null until LoadButtons has run; a test that loads another scene must not use them.
    PushButton *play = nullptr, *stop = nullptr, *item = nullptr;
};

}  // namespace

TEST_F(Buttons, ADragWithinTheThresholdStillClicksAndADragBeyondItScrollsTheListInstead) {
    LoadButtons();
    // The pointer moves about 5.8 px in all (5 across, 3 up), so the gesture still counts as a
    // click.
    input.Drag({640, 560}, {645, 563}, 4);  // under the 10 px threshold
    EXPECT_EQ(Journal(), (Strings{"ping Play"}));
    EXPECT_EQ(TakeSounds(), (Strings{"Click"}));

    auto* content = P<engine::ui::RectTransform>("Content");
    float before = content->anchoredPosition().y;
    Journal().clear();
    // Ends at y 345, still within Item's starting area of 215 to 355. The missing click is
    // therefore due to the list taking over the drag, not to the pointer leaving the button.
    input.Drag({640, 285}, {640, 345}, 6);  // from the list's item, up by 60 px
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_FALSE(item->pressed);
    // The list follows the finger from where the drag began, once past the threshold (at 10 px a frame,
    // the second move).
    EXPECT_NEAR(content->anchoredPosition().y - before, 50.0f, 1.0f);

    // A press that leaves the button releases it: no click.
    input.Drag({640, 560}, {640, 700}, 8);
    // The drag ended at y 700, above Play's top edge at 630.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Buttons, ClickedFromCodeRunsTheActionsWithoutPressOrReleaseAnimation) {
    LoadButtons();
    auto* anim = play->GetComponent<engine::Animator>();
    // A click from code runs actions and sound but sets neither animator trigger, so no press or
    // release state is queued up for later.
    play->Clicked();
    EXPECT_EQ(Journal(), (Strings{"ping Play"}));
    EXPECT_EQ(TakeSounds(), (Strings{"Click"}));
    EXPECT_FALSE(anim->IsTriggerPending("Release"));
    EXPECT_FALSE(anim->IsTriggerPending("Pressed"));

    // A real click releases through the animator.
    input.Press({640, 560});
    game->Step();
    // Gives the animator time to settle in the pressed state; the release is then seen as a change
    // from there.
    game->StepSeconds(0.15);
    EXPECT_EQ(anim->CurrentStateName(), "Button Pressed");
    input.Release();
    game->Step();
    EXPECT_EQ(anim->CurrentStateName(), "Button Released");
}

TEST_F(Buttons, OnlyABankAndClipJoinedByOneSlashPlaysASound) {
    LoadButtons();
    struct Case {
        const char* text;
        bool plays;
    };
    // Only the first form names both a bank and a clip. "UITest/" has its slash but no clip after
    // it, and a second slash makes the name invalid instead of being ignored.
    for (Case c : {Case{"UITest/Click", true}, Case{"Click", false}, Case{"UITest/Click/Again", false},
                   Case{"", false}, Case{"UITest/", false}}) {
        play->clickSoundName = c.text;
        // Taking the sounds also empties the list, so nothing from the previous case is counted in
        // this one.
        TakeSounds();
        engine::LogCapture log;
        game->StepSeconds(0.2);  // past the repeat guard
        play->Clicked();
        // The text is added to the message because the loop would otherwise not show which case
        // failed.
        EXPECT_EQ(TakeSounds().size(), c.plays ? 1u : 0u) << c.text;
    }
}

TEST_F(Buttons, ALockWithDisableOthersTurnsTheOthersOffAndWithoutItOnlyRefusesThem) {
    LoadButtons();
    // The listed buttons are the ones that stay usable. The second argument also makes the others
    // non-interactable, rather than merely refusing their clicks.
    PushButton::LockButtons({play}, true);
    EXPECT_TRUE(play->Interactable());
    EXPECT_FALSE(stop->Interactable());
    EXPECT_TRUE(play->GetComponent<engine::Animator>()->GetBool("Highlighted"));  // the allowed one pulses
    // The barred button is tapped first, so an entry from Stop would show up ahead of Play's.
    input.Tap({1040, 560});
    input.Tap({640, 560});
    EXPECT_EQ(Journal(), (Strings{"ping Play"}));

    // A new lock replaces the old one without an unlock in between: it has to undo the highlight
    // and the disabling left by the first before it bars Play.
    PushButton::LockButtons({stop}, false, false);
    EXPECT_FALSE(play->GetComponent<engine::Animator>()->GetBool("Highlighted"));
    EXPECT_TRUE(play->Interactable());  // interactable again, but barred by the lock
    EXPECT_TRUE(PushButton::IsButtonLocked(play));
    EXPECT_FALSE(PushButton::IsButtonLocked(stop));
    Journal().clear();
    input.Tap({640, 560});
    // The lock is checked for clicks from code as well, so neither this call nor the tap before it
    // adds an entry.
    play->Clicked();
    input.Tap({1040, 560});
    EXPECT_EQ(Journal(), (Strings{"ping Stop"}));

    PushButton::UnlockButtons();
    EXPECT_TRUE(stop->Interactable());
    EXPECT_FALSE(PushButton::IsButtonLocked(play));
}

TEST_F(Buttons, ALockAfterAnUnlockFindsNoListToWalkAndLocksAsAsked) {
    LoadButtons();
    PushButton::LockButtons({play});
    PushButton::UnlockButtons();
    // Unlocking leaves no list at all, which is different from an empty one. Code that walks the
    // list has to allow for its absence, as the next lock must here.
    EXPECT_FALSE(PushButton::unlockedButtons.has_value());
    // Setting the lock flag alone, with no list, bars every button.
    PushButton::SetButtonsLocked(true);
    EXPECT_TRUE(PushButton::IsButtonLocked(play));
    PushButton::SetButtonsLocked(false);

    PushButton::LockButtons({stop}, true);
    // An assert and not an expect, since the next line dereferences the optional.
    ASSERT_TRUE(PushButton::unlockedButtons.has_value());
    EXPECT_EQ(PushButton::unlockedButtons->size(), 1u);
    EXPECT_FALSE(play->Interactable());
    EXPECT_TRUE(stop->Interactable());
    input.Tap({1040, 560});
    EXPECT_EQ(Journal(), (Strings{"ping Stop"}));
}

TEST_F(Buttons, AOneShotButtonIgnoresFurtherClicksUntilItIsEnabledAgain) {
    // The flag goes in through the extra fields, hence the leading comma.
    LoadButtons(R"(, "disableOnClick": true)");
    input.Tap({640, 560});
    input.Tap({640, 560});
    // The third attempt skips the pointer path, which shows that the one-shot lock holds for code
    // as well.
    play->Clicked();
    EXPECT_EQ(Journal(), (Strings{"ping Play"}));
    EXPECT_TRUE(play->locked);
    // Turning the object off and on again is what clears the one-shot lock.
    play->gameObject()->SetActive(false);
    play->gameObject()->SetActive(true);
    game->Step();
    input.Tap({640, 560});
    EXPECT_EQ(Journal(), (Strings{"ping Play", "ping Play"}));
}

TEST_F(Buttons, WaitingForTheAnimationRunsTheActionsOnceTheReleaseHasStarted) {
    // With this flag the click only locks the button and sets "Release"; the actions wait until
    // the animator has acted on the trigger.
    LoadButtons(R"(, "waitForAnimation": true)");
    input.Press({640, 560});
    // Lets the press reach the animator first, so that there is a pressed state to release from.
    game->StepFrames(3);
    input.Release();
    input.Step();  // the click: "Release" is set and not yet taken by a transition
    EXPECT_TRUE(play->locked);
    // Sampled before the next frame, because by the time of the checks the journal already holds
    // the ping.
    bool ranBeforeRelease = !Journal().empty();
    // In this frame the transition is taken, the actions run and the lock is lifted.
    game->Step();
    EXPECT_FALSE(ranBeforeRelease);
    EXPECT_EQ(Journal(), (Strings{"ping Play"}));
    EXPECT_FALSE(play->locked);
    EXPECT_EQ(play->GetComponent<engine::Animator>()->CurrentStateName(), "Button Released");
}

TEST_F(Buttons, TheDragButtonReportsItsPressDragAndFinish) {
    LoadButtons("", "DragablePushButton");
    // The helper looks the button up by its base class, so the cast also confirms that the scene
    // created the derived type.
    auto* drag = dynamic_cast<nookery::DragablePushButton*>(play);
    ASSERT_NE(drag, nullptr);
    Strings calls;
    drag->SubscribeDragButtonActions([&] { calls.push_back("begin"); }, [&] { calls.push_back("drag"); },
                                     [&] { calls.push_back("finish"); });
    drag->onPointerDownActions.Add([&] { calls.push_back("down"); });
    drag->onPointerUpActions.Add([&] { calls.push_back("up"); });
    // The first 20 px step already exceeds the 10 px threshold, so the drag begins there and each
    // of the three moves is reported. It ends at x 700, short of Play's right edge at 760.
    input.Drag({640, 560}, {700, 560}, 3);  // 20 px a frame, within the button
    // Nothing above took the drag, so the release over the button clicks; the click ends the press, so the
    // end of the drag adds no second finish.
    EXPECT_EQ(calls, (Strings{"down", "begin", "drag", "drag", "drag", "up", "finish"}));
    EXPECT_EQ(Journal(), (Strings{"ping Play"}));

    // Still pressed at the end of the drag (the click refused: the lock came in mid-drag): a second finish.
    calls.clear();
    input.Press({640, 560});
    input.Step();
    input.MoveTo({680, 560});
    input.Step();
    // Locking to Stop between press and release makes the click on Play be refused, so the press
    // is still open when the drag ends and both paths report a finish.
    PushButton::LockButtons({stop}, false, false);
    input.Release();
    input.Step();
    EXPECT_EQ(calls, (Strings{"down", "begin", "drag", "up", "finish", "finish"}));
    // Without this the last drag would run against a locked button and say nothing about the
    // removed callbacks.
    PushButton::UnlockButtons();

    calls.clear();
    // Removes the begin, drag and finish callbacks. The down and up actions were added to their
    // own lists and stay, so those two still arrive.
    drag->UnsubscribeAllButtonActions();
    input.Drag({640, 560}, {700, 560}, 3);
    EXPECT_EQ(calls, (Strings{"down", "up"}));
}

TEST_F(Buttons, TheObservableToggleFlipsItsValueAndShowsTheMatchingSprite) {
    // The sprites are references to scene objects 41 and 42, of which the button keeps one active.
    LoadButtons(R"(, "observableTarget": "SoundSettings.musicOn", "enabledSprite": "#41", "disabledSprite": "#42")",
                "ObservableToggleButton");
    auto* settings = game->Find<SoundSettings>();
    ASSERT_NE(settings, nullptr);
    // Relies on FindObject passing over inactive objects. Both visible would read "onoff" and
    // neither would give an empty text, so one comparison checks the pair.
    auto shown = [&] {
        return std::string(game->FindObject("MusicOn") ? "on" : "") + (game->FindObject("MusicOff") ? "off" : "");
    };
    EXPECT_EQ(shown(), "on");
    int changes = 0;
    // Adding the observer does not call it: two taps give exactly two changes.
    settings->musicOn.AddObserver([&] { ++changes; });
    input.Tap({640, 560});
    // The value started as true, so one tap turns it false and the second restores it.
    EXPECT_FALSE(settings->musicOn.Value());
    EXPECT_EQ(shown(), "off");
    EXPECT_EQ(Journal(), (Strings{"ping Play"}));  // then the button's own actions
    input.Tap({640, 560});
    EXPECT_TRUE(settings->musicOn.Value());
    EXPECT_EQ(shown(), "on");
    EXPECT_EQ(changes, 2);
}

TEST_F(Buttons, AnUnresolvedToggleTargetIsLoggedAndTheButtonStillClicks) {
    // Created before loading because the target is resolved, and the error logged, while the scene
    // comes up.
    engine::LogCapture log;
    LoadButtons(R"(, "observableTarget": "Nobody.here")", "ObservableToggleButton");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ObservableToggleButton Play: observableTarget \"Nobody.here\""));
    // A failed lookup costs the button only its toggling; the ordinary click actions still run.
    input.Tap({640, 560});
    EXPECT_EQ(Journal(), (Strings{"ping Play"}));
}

TEST_F(Buttons, OnlyKeyboardAndRemoteInputShowTheHoverHighlight) {
    LoadButtons();
    auto* anim = play->GetComponent<engine::Animator>();
    // Moves over Play without pressing, so only the hover handling is involved.
    input.MoveTo({640, 560});
    game->Step();
    EXPECT_FALSE(anim->GetBool("Highlighted"));  // touch: no highlight, no tint
    EXPECT_EQ(play->GetComponent<engine::ui::Image>()->tint(), engine::Color::white());
    // The pointer has to leave first, since the highlight is decided on entering the button and
    // the flag is changed in between.
    input.MoveTo({10, 10});
    game->Step();
    // A static flag, put back by the fixture's TearDown.
    nookery::PlatformDetection::IsKeyboardInput = true;
    input.MoveTo({640, 560});
    game->Step();
    EXPECT_TRUE(anim->GetBool("Highlighted"));
}

TEST_F(Buttons, ATouchAreaIgnoresMasksUnlessAskedButNotBlockingGroups) {
    // A 400 x 400 touch area whose top half sticks out of a 400 x 200 mask.
    Load(CanvasScene(R"(,
      { "id": 20, "name": "Window", "parent": 10, "components": [
          { "type": "RectTransform", "sizeDelta": [400, 200] }, { "type": "RectMask2D" }, { "type": "CanvasGroup" } ] },
      { "id": 21, "name": "Area", "parent": 20, "components": [
          { "type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [400, 400] },
          { "type": "Touchable" } ] })"));
    // Casts through the event system and looks at the front result alone, so a point counts as a
    // hit only when the area is the topmost object there.
    auto hits = [&](Vector2 at) {
        engine::ui::PointerEventData e(engine::ui::EventSystem::current());
        e.position = at;
        std::vector<engine::ui::RaycastResult> results;
        engine::ui::EventSystem::current()->RaycastAll(e, results);
        return !results.empty() && results.front().gameObject.get() == game->FindObject("Area");
    };
    EXPECT_TRUE(hits({640, 360}));   // inside the mask
    // The window spans y 260 to 460 and the area y 260 to 660, so 560 falls in the part that
    // sticks out.
    EXPECT_TRUE(hits({640, 560}));   // outside the mask, inside the area
    EXPECT_FALSE(hits({640, 160}));  // outside the area
    P<nookery::Touchable>("Area")->testMasking = true;
    EXPECT_TRUE(hits({640, 360}));
    EXPECT_FALSE(hits({640, 560}));
    // Switched back so that the next miss can only come from the group.
    P<nookery::Touchable>("Area")->testMasking = false;
    // The group sits on the parent, which shows that the area obeys the groups above it even while
    // it ignores their masks.
    P<engine::ui::CanvasGroup>("Window")->blocksRaycasts = false;
    EXPECT_FALSE(hits({640, 360}));
}
