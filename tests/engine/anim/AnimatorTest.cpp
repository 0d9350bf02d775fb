/*
 * Checks the animator by building controllers from JSON text, stepping a test game and reading
 * back states, triggers, clip times and animated values. Most tests share a fixture with a button,
 * a child named Face and one controller. State behaviours write to a shared journal, clip events
 * reach a listener component, and curves write to the transform and a tinted component. Parameters
 * are set between steps and take effect in the next update, so each test sets, steps and then
 * looks.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace animtest {

// The recording behaviours are created from the controller's text, so a test holds no pointer to
// them and reads their calls here. The list is static and outlives a test, which is why the
// fixture clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes "<tag>.<callback> <state> <normalised time>" for each call.
class Recording : public StateMachineBehaviour {
    ENGINE_OBJECT_INLINE(Recording, StateMachineBehaviour)
public:
    // Set from the controller's text, so that lines from different states can be told apart.
    std::string tag;
    template <class V>
    void Fields(V& v) {
        v("tag", tag);
    }
    // A line holds the tag, the callback and the state's name, for example "press.enter Button
    // Pressed".
    void Note(const char* what, const AnimatorStateInfo& s) { Journal().push_back(tag + "." + what + " " + s.name); }
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { Note("enter", s); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { Note("exit", s); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
        // The normalised time counts clip lengths and stays at 1 or more after the first pass, so
        // the flag is needed to keep later updates from adding the same line.
        if (s.normalizedTime >= 1 && !done) {
            done = true;
            Note("complete", s);
        }
    }
    // It is not reset on entry, so one instance reports completion once, even if its state is
    // entered again.
    bool done = false;
};
ENGINE_REGISTER_INLINE(Recording)

class Listener : public Behaviour {
    ENGINE_OBJECT_INLINE(Listener, Behaviour)
public:
    std::vector<std::string> heard;
    // The frame number after the @ depends on the stepping, so the test compares just the first
    // five characters.
    void Footstep(const std::string& foot) { heard.push_back(foot + "@" + std::to_string(Time::frameCount())); }
};
// Clip events name their function as text; this registration makes Footstep reachable by that
// name.
ENGINE_METHOD(Listener, Footstep)

// A component with a colour and a sprite name, registered as animatable the way renderers will be.
class Tinted : public Behaviour {
    ENGINE_OBJECT_INLINE(Tinted, Behaviour)
public:
    Color color = Color::white();
    std::string sprite = "None";
};
// The initialiser runs during static initialisation, so both properties are registered before a
// test loads a curve that names them. Each one gets a getter and a setter, as the animator can't
// know the component's fields.
const bool tintedRegistered = [] {
    AnimatableProperties::Register<Tinted, Color>(
        "color", [](Tinted& t) { return t.color; }, [](Tinted& t, Color c) { t.color = c; });
    AnimatableProperties::Register<Tinted, std::string>(
        "sprite", [](Tinted& t) { return t.sprite; }, [](Tinted& t, std::string s) { t.sprite = std::move(s); });
    return true;
}();

// The tests rely on these numbers. Press gives no length, so its last key makes it 0.5 s long, and
// its exit time of 3 clip lengths is 1.5 s. Level starts at 2, so the way to Wide, which needs
// more than 5, stays shut until a test raises it. Close can be reached from every state, while
// Wide has no clip at all.
const char* kButton = R"({
  "type": "AnimatorController",
  "parameters": [ {"name": "Pressed", "type": "Trigger"}, {"name": "Release", "type": "Trigger"},
                  {"name": "Close", "type": "Trigger"}, {"name": "Highlighted", "type": "Bool"},
                  {"name": "Speed", "type": "Float", "default": 1.5}, {"name": "Level", "type": "Int", "default": 2} ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true,
     "events": [ {"time": 0.5, "function": "Footstep", "string": "left"} ]},
    {"name": "Press", "curves": [
       {"property": "localScale", "keys": [[0, [1, 1, 1]], [0.5, [0.5, 0.5, 1]]]},
       {"path": "Face", "component": "Tinted", "property": "sprite", "keys": [[0, "Smile"], [0.25, "Grin"]]},
       {"path": "Face", "component": "Tinted", "property": "color.a", "keys": [[0, 1], [0.5, 0]]} ]},
    {"name": "Close", "length": 0.5}
  ],
  "layers": [ { "name": "Base Layer", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "Idle", "behaviours": [ {"type": "Recording", "tag": "idle"} ],
       "transitions": [ {"to": "Button Pressed", "conditions": [ {"parameter": "Pressed"} ]},
                        {"to": "Wide", "conditions": [ {"parameter": "Level", "mode": "Greater", "threshold": 5} ]} ]},
      {"name": "Button Pressed", "clip": "Press", "behaviours": [ {"type": "Recording", "tag": "press"} ],
       "transitions": [ {"to": "Idle", "conditions": [ {"parameter": "Release"} ]},
                        {"to": "Idle", "hasExitTime": true, "exitTime": 3} ]},
      {"name": "Wide"},
      {"name": "Close", "clip": "Close", "behaviours": [ {"type": "Recording", "tag": "close"} ]}
    ],
    "anyStateTransitions": [ {"to": "Close", "conditions": [ {"parameter": "Close"} ]} ] } ]
})";

// GoogleTest builds a new fixture for each test, so no parameter or state carries over. The
// members are initialised in the order they are declared: the game has to come before the objects,
// and the button before the face that hangs under it.
struct AnimatorTest : ::testing::Test {
    engine::testing::Game game;
    GameObject* button = GameObject::Create("Button");
    // The curves find this object by the path "Face", so its name and parent must match the
    // controller's text.
    GameObject* face = GameObject::Create("Face", button->transform());
    Tinted* tint = face->AddComponent<Tinted>();
    Listener* listener = button->AddComponent<Listener>();
    Animator* animator = nullptr;
    AnimatorTest() {
        Journal().clear();
        auto* c = dynamic_cast<AnimatorController*>(Resources::LoadAssetFromText("Animators/TestButton", kButton));
        // An ASSERT macro returns from its function, which a constructor doesn't allow, so this
        // one is an EXPECT.
        EXPECT_NE(c, nullptr);
        animator = button->AddComponent<Animator>();
        animator->SetController(c);
    }
};

}  // namespace animtest

using namespace animtest;

// Covers the life of a trigger: it stays pending over updates until a transition takes it or
// ResetTrigger withdraws it. Release is set first on purpose, to show that a trigger the current
// state has no use for neither blocks Pressed nor gets lost.
TEST_F(AnimatorTest, TriggersWaitUntilATransitionUsesThem) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // the default before the first update
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Level"), 2);
    animator->SetTrigger("Release");  // nothing in Idle uses it
    animator->SetTrigger("Pressed");
    EXPECT_TRUE(animator->IsTriggerPending("Pressed"));
    // A pending trigger also reads as true through GetBool.
    EXPECT_TRUE(animator->GetBool("Pressed"));
    game.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Button Pressed");
    EXPECT_FALSE(animator->IsTriggerPending("Pressed"));  // used up
    EXPECT_TRUE(animator->IsTriggerPending("Release"));   // still waiting
    game.Step();  // one transition a layer an update: now Release takes it back
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->IsTriggerPending("Release"));
    animator->SetTrigger("Pressed");
    animator->ResetTrigger("Pressed");
    game.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // The condition is Greater than 5, so 6 is the smallest whole number that opens it.
    animator->SetInteger("Level", 6);
    game.Step();
    // IsInState also takes the name with its layer in front.
    EXPECT_TRUE(animator->IsInState("Base Layer.Wide"));
}

// Checks that the old state's exit comes before the new state's enter, and that a transition from
// any state works out of Button Pressed, which lists none to Close itself.
TEST_F(AnimatorTest, AnyStateTransitionAndBehaviourOrder) {
    // This step enters Idle, which puts "idle.enter" in the journal before the first trigger.
    game.Step();
    animator->SetTrigger("Pressed");
    game.Step();
    animator->SetTrigger("Close");
    game.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Close");
    animator->SetTrigger("Close");  // not into itself again
    // Close lasts 0.5 s, so 0.6 s takes it past normalised time 1 and brings exactly one complete
    // line.
    game.StepSeconds(0.6);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"idle.enter Idle", "idle.exit Idle", "press.enter Button Pressed",
                                                   "press.exit Button Pressed", "close.enter Close",
                                                   "close.complete Close"}));
    // The transition doesn't lead from Close into Close, so nothing has used the second trigger.
    EXPECT_TRUE(animator->IsTriggerPending("Close"));
}

TEST_F(AnimatorTest, ClipEventsCallHandlersWithTheirTextAndLoopingTimeGrowsPastOne) {
    // Idle loops every 1 s with its event at 0.5 s, so 2.6 s passes the event at 0.5, 1.5 and 2.5:
    // three calls.
    game.StepSeconds(2.6);
    ASSERT_EQ(listener->heard.size(), 3u);
    EXPECT_EQ(listener->heard[0].substr(0, 5), "left@");
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.loop);
    // The whole loops are kept in the number: 2.6 s in a 1 s clip gives 2.6, not 0.6. The
    // tolerance leaves room for whole frames.
    EXPECT_NEAR(info.normalizedTime, 2.6f, 0.05f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_EQ(animator->GetClipLength("Press"), 0.5f);  // from its last key
    // An unknown clip gives an empty optional, which can't be mistaken for a clip of length 0.
    EXPECT_EQ(animator->GetClipLength("Missing"), std::nullopt);

    // Unscaled animators keep going at time scale 0; scaled ones stop.
    Time::SetTimeScale(0);
    game.StepSeconds(1.0);
    EXPECT_NEAR(animator->NormalizedTime(), 2.6f, 0.05f);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    game.StepSeconds(1.0);
    // The second that passed while the animator was scaled is not made up: 2.6 plus the one
    // unscaled second is 3.6.
    EXPECT_NEAR(animator->NormalizedTime(), 3.6f, 0.05f);
    Time::SetTimeScale(1);
}

// Follows one clip through its keys: numbers are interpolated, sprite names jump at their key, and
// the last values hold after the clip ends.
TEST_F(AnimatorTest, PropertyCurvesMoveTheTransformAndChildComponents) {
    animator->SetTrigger("Pressed");
    game.Step();
    // The update that enters a state shows its first keys, since the clip is still at time 0.
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    EXPECT_EQ(tint->sprite, "Smile");
    game.StepSeconds(0.25);
    // Halfway through the 0.5 s clip the scale has gone from 1 to 0.75 and the alpha from 1 to
    // 0.5.
    EXPECT_NEAR(button->transform()->localScale().x, 0.75f, 0.02f);
    EXPECT_NEAR(tint->color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(tint->color.r, 1.0f);  // only the alpha channel is animated
    EXPECT_EQ(tint->sprite, "Grin");      // sprites step
    game.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.5f);  // held at the end of a one-shot clip
    // About 1.25 s have passed, which is 2.5 clip lengths and still short of the exit time of 3.
    EXPECT_EQ(animator->CurrentStateName(), "Button Pressed");
    game.StepSeconds(0.5);  // the exit time of 3 (1.5 s) has passed
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// Covers changes made from outside the transitions: a jump by Play, a reset through the object's
// active flag, and a pause through the component's enabled flag.
TEST_F(AnimatorTest, PlayDisableAndUpdateByZero) {
    animator->Play("Close");
    // Play only notes the request; the state changes in the next update.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->Update(0);  // applies it now
    EXPECT_EQ(animator->CurrentStateName(), "Close");
    animator->Play("Button Pressed", 0, 0.5f);
    game.Step();
    // The update that applies a Play adds no frame time, so the clip stands exactly at 0.5, or
    // 0.25 s, where the scale is 0.75.
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(button->transform()->localScale().x, 0.75f, 1e-4f);
    animator->SetBool("Highlighted", true);
    button->SetActive(false);
    button->SetActive(true);  // back to the default state and values
    EXPECT_FALSE(animator->GetBool("Highlighted"));
    game.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Disabling the component keeps its time where it stood, unlike deactivating the object, which
    // starts it over.
    animator->SetEnabled(false);
    float t = animator->NormalizedTime();
    game.StepSeconds(0.5);
    EXPECT_EQ(animator->NormalizedTime(), t);
}

// Wrong names and types must leave the animator running. The capture is made first, so that it
// hears the messages of the calls and of the load below.
TEST_F(AnimatorTest, MistakesLogOnceAndDoNothing) {
    LogCapture logs;
    animator->SetTrigger("Nope");
    animator->SetTrigger("Nope");
    animator->SetFloat("Highlighted", 1.0f);
    animator->Play("Nowhere");
    // Two calls with the same unknown name bring one line, so a mistake repeated every frame
    // doesn't flood the log.
    EXPECT_EQ(logs.Count("no parameter \"Nope\""), 1);
    EXPECT_TRUE(logs.Contains("parameter \"Highlighted\" is a Bool"));
    EXPECT_TRUE(logs.Contains("no state \"Nowhere\""));

    // A controller with broken parts loads; the broken parts are reported by file and skipped.
    auto* bad = dynamic_cast<AnimatorController*>(Resources::LoadAssetFromText("Animators/Broken", R"({
      "type": "AnimatorController",
      "parameters": [ {"name": "Go", "type": "Bool"} ],
      "clips": [ {"name": "Wiggle", "curves": [
          {"path": "Nobody", "property": "localScale.y", "keys": [[0, 1], ["soon", 5], [1, 2]]},
          {"property": "sprite", "keys": [[0, "A"]]} ]} ],
      "layers": [ {"defaultState": "Missing", "states": [
          {"name": "A", "clip": "Wiggle", "transitions": [
              {"to": "B", "conditions": [ {"parameter": "Go", "mode": "Greater"} ]},
                                                          {"to": "Nowhere", "hasExitTime": true},
                                                          {"to": "B"} ]},
          {"name": "B", "clip": "NoSuchClip"} ]} ]
    })"));
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(logs.Contains("Animators/Broken"));
    EXPECT_TRUE(logs.Contains("condition Greater does not apply to Bool"));
    EXPECT_TRUE(logs.Contains("expected a key [time, value]"));
    EXPECT_TRUE(logs.Contains("has no such state"));
    EXPECT_TRUE(logs.Contains("neither conditions nor an exit time"));
    EXPECT_TRUE(logs.Contains("no default state \"Missing\""));
    EXPECT_TRUE(logs.Contains("\"NoSuchClip\", which is not in the controller"));
    // The faults of a curve's target show only once the controller drives an object, so it needs
    // an animator and some frames.
    auto* other = GameObject::Create("Other")->AddComponent<Animator>();
    other->SetController(bad);
    game.StepFrames(3);
    // With the default state unknown, the layer starts in its first state. All three transitions
    // of A were dropped for their faults, so it is still there after three frames.
    EXPECT_EQ(other->CurrentStateName(), "A");
    EXPECT_TRUE(logs.Contains("there is no child \"Nobody\""));
    EXPECT_TRUE(logs.Contains("that object has no Transform") || logs.Contains("not an animatable property"));
}

// The layer names no default state and so starts in Rest, which has no clip. The blend therefore
// starts from the transform's own position, x = 0, and goes to the constant 4 of Big.
TEST_F(AnimatorTest, TransitionDurationBlendsTheCurvesFromWhereTheyWere) {
    auto* c = dynamic_cast<AnimatorController*>(Resources::LoadAssetFromText("Animators/Fade", R"({
      "type": "AnimatorController",
      "parameters": [ {"name": "Grow", "type": "Trigger"} ],
      "clips": [ {"name": "Big", "curves": [ {"property": "localPosition.x", "keys": [[0, 4], [1, 4]]} ]} ],
      "layers": [ {"states": [ {"name": "Rest", "transitions": [
                                  {"to": "Big", "duration": 0.5, "conditions": [ {"parameter": "Grow"} ]} ]},
                               {"name": "Big", "clip": "Big"} ]} ]
    })"));
    auto* go = GameObject::Create("Mover");
    auto* a = go->AddComponent<Animator>();
    a->SetController(c);
    a->SetTrigger("Grow");
    game.Step();
    // The new state counts as current from the start of the blend, not from its end.
    EXPECT_EQ(a->CurrentStateName(), "Big");
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);
    game.StepSeconds(0.25);
    // Half of the 0.5 s blend has passed, so x is halfway between 0 and 4.
    EXPECT_NEAR(go->transform()->localPosition().x, 2.0f, 0.1f);
    game.StepSeconds(0.3);
    // At 0.55 s the blend is over and the curve alone sets x.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 4.0f);
}

// Loads the game's own controller through a scene, so a change to that asset's state names, scales
// or timing can fail this test.
TEST(AnimatorAssets, ThePushButtonControllerPressesAndReleases) {
    engine::testing::Game game;
    LogCapture logs;
    game.LoadSceneFromText("Buttons", R"({ "objects": [ { "id": 1, "name": "Play", "components": [
        { "type": "Animator", "controller": "Animators/PushButton", "updateMode": "UnscaledTime" } ] } ] })");
    GameObject* go = GameObject::Find("Play");
    ASSERT_NE(go, nullptr);
    auto* a = go->GetComponent<Animator>();
    ASSERT_TRUE(a && a->HasController());
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    // Checked right after the load, so that a controller with skipped parts can't pass unnoticed.
    EXPECT_EQ(logs.CountLevel(LogLevel::Error) + logs.CountLevel(LogLevel::Warning), 0);
    game.Step();
    a->SetTrigger("Pressed");
    game.StepSeconds(0.2);
    EXPECT_EQ(a->CurrentStateName(), "Button Pressed");
    EXPECT_NEAR(go->transform()->localScale().x, 0.88f, 1e-3f);
    a->SetTrigger("Release");
    game.Step();
    EXPECT_FALSE(a->IsTriggerPending("Release"));  // a button waiting for its release animation goes on
    game.StepSeconds(0.3);
    EXPECT_EQ(a->CurrentStateName(), "Normal");
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-3f);
    a->SetBool("Highlighted", true);
    // The wait gives the highlight time to grow; only a lower bound is checked, not an exact
    // scale.
    game.StepSeconds(0.6);
    EXPECT_EQ(a->CurrentStateName(), "Highlighted");
    EXPECT_GT(go->transform()->localScale().x, 1.05f);
}
