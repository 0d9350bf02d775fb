// Panels that hide through their animator's close state, and the animator-state hooks.
#include "UITestKit.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "src/shell/ui/panels/AnimationHandlers.h"

using namespace uikit;
using nookery::Panel;

namespace {

// "Open" until "Close" is set, then a 0.25 s "Closing" state carrying the hook under test.
void LoadController(const std::string& name, const std::string& closingBehaviour, bool loopClosing = false) {
    // The closing hook is spliced in as raw JSON, so a caller passes one object or several joined
    // by commas. Exit time counts in clip lengths: 3 times 0.25 s keeps "Closing" alive for 0.75 s
    // before it falls back to "Open". A test that inspects the end of the close must look after
    // 0.25 s and before 0.75 s. "Close" is a condition on the "Open" state alone, so a new close
    // needs the animator back there first.
    engine::Resources::LoadAssetFromText("Animators/" + name, R"({ "type": "AnimatorController",
      "parameters": [ { "name": "Close", "type": "Trigger" } ],
      "clips": [ { "name": "Idle", "length": 1, "loop": true },
                 { "name": "Shrink", "length": 0.25, "loop": )" + std::string(loopClosing ? "true" : "false") + R"(,
                   "curves": [ { "property": "localScale", "keys": [ [0, [1, 1, 1]], [0.25, [0.5, 0.5, 1]] ] } ] } ],
      "layers": [ { "states": [
        { "name": "Open", "clip": "Idle", "transitions": [ { "to": "Closing", "conditions": [ { "parameter": "Close" } ] } ] },
        { "name": "Closing", "clip": "Shrink", "behaviours": [ )" + closingBehaviour + R"( ],
          "transitions": [ { "to": "Open", "hasExitTime": true, "exitTime": 3 } ] } ] } ] })");
}

// The leading comma lets the fragment be appended after an earlier object in the scene's list, so
// fragments can be chained with plain +. The controller name must match one already given to
// LoadController, which stores it under "Animators/".
std::string AnimatedPanel(int id, const std::string& name, const std::string& controller) {
    return ",\n{ \"id\": " + std::to_string(id) + ", \"name\": \"" + name +
           "\", \"parent\": 10, \"components\": [ { \"type\": \"RectTransform\" }, "
           "{ \"type\": \"Animator\", \"controller\": \"Animators/" + controller + "\" }, "
           "{ \"type\": \"NotePanel\", \"HideWithAnimation\": true, "
           "\"disappearSound\": { \"soundName\": \"Close\", \"bankName\": \"UITest\" } } ] }";
}

class PanelAnimation : public ShellUITest {};

// Counts the hooks it hears.
class HookCounter : public engine::Behaviour, public nookery::IAnimationCompleteHandler, public nookery::IAnimationStartHandler {
    // The class needs its engine type here and the registration below it, because the scenes name
    // "HookCounter" as a component in their JSON.
    ENGINE_OBJECT_INLINE(HookCounter, engine::Behaviour)
public:
    // Both hook kinds are counted apart, so a test can tell a start from a completion.
    int completes = 0, starts = 0;
    // Holds the argument of the latest completion. It begins as false, so a true here proves that
    // a hook ran with true.
    bool lastState = false;
    void OnAnimationComplete(bool state) override {
        ++completes;
        lastState = state;
    }
    void OnAnimationStart() override { ++starts; }
};
ENGINE_REGISTER_INLINE(HookCounter)

}  // namespace

// Hiding takes two stages: the panel leaves the active list and plays its sound at once, but its
// object stays active until the state's hook reports completion. The HUD is shown between the two,
// to check that a late finish does not disturb a newer panel.
TEST_F(PanelAnimation, ThePanelStaysUpUnlistedUntilItsCloseStateHasPlayedThrough) {
    LoadController("TestPanel", R"({ "type": "AnimationCompleteBehaviour", "state": true })");
    Load(CanvasScene(AnimatedPanel(11, "Shop", "TestPanel") + PanelObject(12, "Hud", "HudPanel", "EnabledButHidden")));
    Panel* shop = P("Shop");
    Panel* hud = P("Hud");
    shop->Show();
    game->StepFrames(5);
    // Drops the entries and sounds of the opening, so that what follows belongs to the hide alone.
    Journal().clear();
    TakeSounds();

    shop->Hide();
    EXPECT_EQ(TakeSounds(), (Strings{"Close"}));
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(Active(shop));
    hud->Show();  // the HUD comes up while the shop is still closing
    // 0.1 s is inside the 0.25 s clip, so the scale has started to shrink from 1 and the hook has
    // not fired.
    game->StepSeconds(0.1);
    EXPECT_TRUE(Active(shop));  // mid-animation
    auto* anim = shop->GetComponent<engine::Animator>();
    EXPECT_EQ(anim->CurrentStateName(), "Closing");
    EXPECT_LT(shop->transform()->localScale().x, 1.0f);
    Journal().clear();
    // Brings the total to 0.35 s: past the end of the clip at 0.25 s, but short of the 0.75 s at
    // which "Closing" would return to "Open" by itself.
    game->StepSeconds(0.25);
    EXPECT_FALSE(Active(shop));
    EXPECT_FALSE(shop->isBeingPresented);
    // Finishing re-presents the top panel: the HUD, listed and visible, is only resumed.
    EXPECT_EQ(Journal(), (Strings{"resume Hud", "hide Shop"}));

    // Shown again, the animator starts over from its open state.
    shop->Show();
    // The animator needs a frame after the reactivation before its state can be read.
    game->Step();
    EXPECT_EQ(anim->CurrentStateName(), "Open");
}

// Two cases without a played close: an animator whose object has no panel to notify, and a panel
// that is cleared instead of hidden.
TEST_F(PanelAnimation, WithoutAHandlerTheCloseStateLogsAndAClearedPanelSkipsTheAnimation) {
    LoadController("TestPanel", R"({ "type": "AnimationCompleteBehaviour", "state": true })");
    Load(CanvasScene(AnimatedPanel(11, "Shop", "TestPanel") +
                     R"(, { "id": 12, "name": "Mascot", "components": [
                          { "type": "Animator", "controller": "Animators/TestPanel" } ] })"));
    // The capture has to exist before the trigger is set, because it counts the message logged
    // while the state plays.
    engine::LogCapture log;
    auto* mascot = game->FindObject("Mascot")->GetComponent<engine::Animator>();
    mascot->SetTrigger("Close");
    // Two clip lengths, yet under the 0.75 s exit time, so there is a single entry into "Closing"
    // and a single message is expected.
    game->StepSeconds(0.5);
    EXPECT_EQ(log.Count("No Handler found on PanelHideBehaviour: Mascot"), 1);

    // A panel cleared away is already inactive: it hides at once, without its animation or sound.
    Panel* shop = P("Shop");
    // The panel is opened properly first and its opening sound drained, so an empty sound list
    // afterwards speaks for the clearing only.
    shop->Show();
    game->Step();
    TakeSounds();
    // With null no panel is spared, so the shop goes too.
    manager->ClearPanels(nullptr);
    EXPECT_FALSE(Active(shop));
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(PanelAnimation, TheCompleteHookFiresOncePerEntryEvenOnALoopingState) {
    // The last argument makes the closing clip loop, so its end is reached again and again during
    // one stay in the state.
    LoadController("Looping", R"({ "type": "AnimationCompleteBehaviour", "state": true })", true);
    Load(CanvasScene(R"(, { "id": 11, "name": "Cat", "components": [
                          { "type": "Animator", "controller": "Animators/Looping" }, { "type": "HookCounter" } ] })"));
    auto* cat = game->FindObject("Cat");
    auto* counter = cat->GetComponent<HookCounter>();
    cat->GetComponent<engine::Animator>()->SetTrigger("Close");
    game->StepSeconds(1.0);  // four loops of the 0.25 s clip
    EXPECT_EQ(counter->completes, 1);
    EXPECT_TRUE(counter->lastState);
    // The wait matters because "Close" leads nowhere from "Closing"; only from "Open" can the
    // trigger cause the second entry.
    game->StepSeconds(2.5);  // back to "Open" after three loops' worth, then in again
    cat->GetComponent<engine::Animator>()->SetTrigger("Close");
    // Two more loops of 0.25 s, which add one completion and not two.
    game->StepSeconds(0.5);
    EXPECT_EQ(counter->completes, 2);
}

TEST_F(PanelAnimation, StartAndExitHooksReachTheHandlersOnTheAnimatorsObject) {
    // The exit hook reports through OnAnimationComplete with its own "state" value. As this
    // controller has no AnimationCompleteBehaviour, each completion counted here comes from
    // leaving the state.
    LoadController("Hooks", R"({ "type": "AnimationStartBehaviour" }, { "type": "OnStateExitHandler", "state": false })");
    Load(CanvasScene(R"(, { "id": 11, "name": "Cat", "components": [
                          { "type": "Animator", "controller": "Animators/Hooks" }, { "type": "HookCounter" } ] },
                        { "id": 12, "name": "Plain", "components": [
                          { "type": "Animator", "controller": "Animators/Hooks" } ] })"));
    auto* cat = game->FindObject("Cat");
    auto* counter = cat->GetComponent<HookCounter>();
    engine::LogCapture log;
    cat->GetComponent<engine::Animator>()->SetTrigger("Close");
    // "Plain" runs the same hooks with no handler beside its animator, which is the case the error
    // count at the end covers.
    game->FindObject("Plain")->GetComponent<engine::Animator>()->SetTrigger("Close");
    // These frames enter the closing state without reaching its exit, so the start is counted and
    // the exit is not.
    game->Step();
    game->Step();
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->completes, 0);
    game->StepSeconds(1.0);  // the closing state's exit time (3 clip lengths) has passed
    EXPECT_EQ(counter->completes, 1);
    EXPECT_FALSE(counter->lastState);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);  // no handler there: these two stay quiet
}
