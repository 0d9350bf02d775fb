// The controls: buttons bound in scene files, sliders, toggles and groups, scroll views, drop-downs.
#include "UITestUtil.h"
#include "engine/base/Log.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace uitest;

namespace {

class ControlTest : public UITest {};
using Strings = std::vector<std::string>;

// What saved calls in scene files reach.
class Receiver : public Behaviour {
    ENGINE_OBJECT_INLINE(Receiver, Behaviour)
public:
    // Shared by all receivers and kept from one test to the next, so a test that reads it clears
    // it first.
    static inline Strings calls;
    // Records the object's name, which tells apart the speaker's receiver from the one on the
    // button and on its copy.
    void Ping() { calls.push_back("Ping " + gameObject()->name); }
    // The cast drops any fraction; the slider that calls this is set to whole numbers.
    void SetLevel(float v) { calls.push_back("SetLevel " + std::to_string(int(v))); }
    void Say(std::string s) { calls.push_back("Say " + s); }
};
// Registration is what lets the scene text below refer to the type and its methods by name.
ENGINE_REGISTER_INLINE(Receiver)
ENGINE_METHOD(Receiver, Ping)
ENGINE_METHOD(Receiver, SetLevel)
ENGINE_METHOD(Receiver, Say)

const char* kScene = R"({ "objects": [
  { "id": 1, "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
  { "id": 2, "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
                                               { "type": "GraphicRaycaster" } ] },
  { "id": 3, "name": "Speaker", "components": [ { "type": "Receiver" } ] },
  { "id": 4, "name": "Banner", "parent": 2, "components": [ { "type": "RectTransform" } ] },
  { "id": 5, "name": "Play", "parent": 2,
    "components": [ { "type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 60] },
                    { "type": "Image", "color": "#40C040" },
                    { "type": "Button", "targetGraphic": "#5/Image",
                      "onClick": [ { "target": "#3/Receiver", "method": "Ping" },
                                   { "target": "#3/Receiver", "method": "Say", "argument": "hello" },
                                   { "target": "#4", "method": "SetActive", "argument": false },
                                   { "target": "#5/Receiver", "method": "Ping" } ] },
                    { "type": "Receiver" } ] },
  { "id": 6, "name": "Volume", "parent": 2,
    "components": [ { "type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [300, 40] },
                    { "type": "Image" },
                    { "type": "Slider", "fillRect": "#7", "minValue": 0, "maxValue": 10, "wholeNumbers": true,
                      "value": 5,
                      "onValueChanged": [ { "target": "#3/Receiver", "method": "SetLevel", "dynamic": true } ] } ] },
  { "id": 7, "name": "Fill", "parent": 6, "components": [ { "type": "RectTransform", "sizeDelta": [0, 0] },
                                                          { "type": "Image" } ] }
] })";

}  // namespace

// The scene gives the button four saved calls: two on the speaker, one that hides the banner, and
// one on the button's own receiver. The banner call leaves no entry in the log, so it is checked
// through the banner's active state.
TEST_F(ControlTest, ButtonsRunCallsSavedInTheSceneThenListeners) {
    Receiver::calls.clear();
    game->LoadSceneFromText("Buttons", kScene);
    game->Step();
    auto* play = game->FindObject("Play")->GetComponent<Button>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->onClick.GetPersistentEventCount(), 4);
    // Added after loading, yet it runs last: saved calls go first, then listeners.
    play->onClick.AddListener([] { Receiver::calls.push_back("listener"); });
    // The button is centred on the canvas, whose middle is (200, 150).
    input.Tap({200, 150});
    EXPECT_EQ(Receiver::calls, (Strings{"Ping Speaker", "Say hello", "Ping Play", "listener"}));
    EXPECT_FALSE(game->FindObject("Canvas")->transform()->Find("Banner")->gameObject()->activeSelf());

    // A copy keeps the saved calls (its own receiver remapped, the speaker kept) and no listeners.
    Receiver::calls.clear();
    GameObject* copy = Instantiate(play->gameObject(), play->transform()->parent());
    // Invoked directly, so this checks the copied calls without depending on where the copy lies
    // on screen. The third entry names the clone, which shows that the call to its own receiver
    // was redirected.
    copy->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Receiver::calls, (Strings{"Ping Speaker", "Say hello", "Ping Play(Clone)"}));

    // A method nobody has is logged once and skipped (a new name each run: the log says it once a process).
    static int run = 0;
    std::string missing = "Explode" + std::to_string(++run);
    LogCapture logs;
    auto* b = copy->GetComponent<Button>();
    // Adds an empty saved call and fills it in place. The target is real, so the missing method is
    // the sole reason it cannot run.
    b->onClick.persistentCalls.push_back({});
    b->onClick.persistentCalls.back().target = b;
    b->onClick.persistentCalls.back().method = missing;
    b->onClick.Invoke();
    b->onClick.Invoke();
    // Two invocations, one log line. The quotes are part of the searched text so that a name
    // ending in 1 does not match one ending in 10.
    EXPECT_EQ(logs.Count("\"" + missing + "\""), 1);
}

TEST_F(ControlTest, SliderRaisesValueChangedOnCodeSetsAndPointerDrags) {
    Receiver::calls.clear();
    game->LoadSceneFromText("Slider", kScene);
    game->Step();
    auto* slider = game->FindObject("Volume")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    EXPECT_EQ(slider->value(), 5);
    // The fill shows the value through its right anchor: 5 in a range of 0 to 10 is 0.5.
    EXPECT_EQ(slider->fillRect->anchorMax().x, 0.5f);

    slider->SetValue(3.6f);  // whole numbers: 4
    slider->SetValue(4);     // no change, no event
    // Moves the value to 7 silently. The next call then really changes it, from 7 to the minimum
    // 0, and so raises the second event.
    slider->SetValueWithoutNotify(7);
    slider->SetValue(-5);    // clamped to the minimum
    EXPECT_EQ(seen, (std::vector<float>{4, 0}));
    EXPECT_EQ(Receiver::calls, (Strings{"SetLevel 4", "SetLevel 0"})) << "the saved call gets the value";
    EXPECT_EQ(slider->fillRect->anchorMax().x, 0.0f);

    // The slider spans x 50..350: a press sets the value there, a drag follows the pointer.
    seen.clear();
    // This is x 290, or 0.8 along the 300-unit track, which gives 8 of 10.
    input.Tap({50 + 0.8f * 300, 50});
    EXPECT_EQ(slider->value(), 8);
    // The press at 290 finds the value already at 8. The release at 110 is 60 units along, 60 /
    // 300 = 0.2, which gives 2.
    input.Drag({290, 50}, {110, 50}, 6);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(seen.front(), 8);
    EXPECT_EQ(seen.back(), 2);
    // A press at the right end would give 10, so a value still at 2 shows that the input was
    // ignored.
    slider->SetInteractable(false);
    input.Tap({350, 50});
    EXPECT_EQ(slider->value(), 2);
}

TEST_F(ControlTest, TogglesAndTheirGroup) {
    GameObject* groupObject = Rect("Group", canvas->transform(), {0, 0}, {400, 300})->gameObject();
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    Strings seen;
    for (int i = 0; i < 3; ++i) {
        UIImage* img = Box("T" + std::to_string(i), groupObject->transform(), {float(i) * 100, 0, 80, 80});
        UIImage* check = Box("Check", img->transform(), {10, 10, 20, 20});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->graphic = check;
        // Each toggle is switched off silently before it joins, so the group begins with none on
        // and has to choose one itself below.
        t->SetIsOnWithoutNotify(false);
        t->SetGroup(group);
        // The index is captured by value because the loop variable changes and is gone by the time
        // the listener runs.
        t->onValueChanged.AddListener([&seen, i](bool on) { seen.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(t);
    }
    // With none on and switching off not allowed, the group turns on its first toggle.
    group->EnsureValidState();
    EXPECT_TRUE(toggles[0]->isOn()) << "without switching off, one is always on";
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
    seen.clear();
    // The third toggle spans x 200 to 280 and y 0 to 80, so this hits its middle. The old one
    // reports off before the new one reports on.
    input.Tap({240, 40});
    EXPECT_EQ(seen, (Strings{"0 off", "2 on"}));
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
    // The check marks fade over several frames, so their alpha is read after the fade has had time
    // to end.
    game->StepFrames(10);
    EXPECT_NEAR(toggles[0]->graphic->tint().a, 0, 1e-4f) << "the check mark faded out";
    EXPECT_NEAR(toggles[2]->graphic->tint().a, 1, 1e-4f);
    seen.clear();
    input.Tap({240, 40});
    EXPECT_TRUE(seen.empty()) << "the last one on stays on";
    // Once switching off is allowed, the same tap leaves the group with no toggle on.
    group->allowSwitchOff = true;
    input.Tap({240, 40});
    EXPECT_EQ(seen, (Strings{"2 off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

namespace {
// A button that handles drags itself by passing them to the nearest drag handler above it, as a game's
// own push button does.
class PassingButton : public Button, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_OBJECT_INLINE(PassingButton, Button)
public:
    // Counts the drags for which a handler above took the begin event.
    int passed = 0;
    void OnBeginDrag(PointerEventData& e) override {
        // The search starts at the parent. Starting at this object would find this same handler
        // again and recurse without end. It also means the button needs a parent.
        if (ExecuteEvents::ExecuteHierarchy<IBeginDragHandler>(transform()->parent()->gameObject(), e)) ++passed;
    }
    // The drag and end events take the same route as the begin event, so the handler above sees
    // the whole gesture.
    void OnDrag(PointerEventData& e) override {
        ExecuteEvents::ExecuteHierarchy<IDragHandler>(transform()->parent()->gameObject(), e);
    }
    void OnEndDrag(PointerEventData& e) override {
        ExecuteEvents::ExecuteHierarchy<IEndDragHandler>(transform()->parent()->gameObject(), e);
    }
};

class ScrollTest : public UITest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;
    int clicks = 0;
    void SetUp() override {
        // The base set-up comes first, as the canvas and the game used below belong to it.
        UITest::SetUp();
        // A 200 x 200 view at the centre (x 100..300, y 50..250) over a 1000-unit tall list.
        RectTransform* view = Rect("Scroll", canvas->transform(), {0, 0}, {200, 200});
        view->gameObject()->AddComponent<UIImage>()->color = Color::gray();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Rect("Content", view, {0, 0}, {200, 1000}, {0.5f, 1});
        // Pivot and anchor both sit at the top edge, so the content's y is the distance scrolled:
        // 0 at the top of the list and 1000 - 200 = 800 at the bottom.
        content->SetPivot({0.5f, 1});
        content->gameObject()->AddComponent<UIImage>();
        scroll->content = content;
        scroll->horizontal = false;
        // The content spans y -750 to 250 when scrolled to the top, so the item lies at y 150 to
        // 210 and x 150 to 250 on screen. A tap at (200, 180) hits its middle.
        UIImage* b = Box("Item", content, {50, 900, 100, 60});
        item = b->gameObject()->AddComponent<Button>();
        item->onClick.AddListener([this] { ++clicks; });
        // One step lets the new layout take effect before a test sends input.
        game->Step();
    }
    float y() const { return content->anchoredPosition().y; }
};
}  // namespace

TEST_F(ScrollTest, DragsScrollAndButtonsInsidePassThem) {
    input.Tap({200, 180});
    EXPECT_EQ(clicks, 1);
    // Starts at y 100, below the item, so the view itself is what gets pressed.
    input.Drag({200, 100}, {200, 200}, 5);  // up: the list moves up (less the drag threshold)
    EXPECT_EQ(clicks, 1) << "the drag did not click";
    EXPECT_GT(y(), 70);
    // A drag that starts on the button scrolls too.
    scroll->SetVerticalNormalizedPosition(1);
    game->Step();
    float before = y();
    // The press lands on the item and the pointer goes down, pulling the list past its top. The
    // view stretches there, so y leaves its starting value although there is nothing further up to
    // show.
    input.Drag({200, 180}, {200, 140}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(y(), before);

    // A button that takes drags itself and passes them up scrolls the view the same way.
    scroll->SetVerticalNormalizedPosition(1);
    // A full second lets the motion left from the previous drag die down before the next one is
    // measured.
    game->StepSeconds(1);
    UIImage* img = Box("Passing", content, {50, 800, 100, 60});  // world y 50..110
    auto* passing = img->gameObject()->AddComponent<PassingButton>();
    game->Step();
    input.Drag({200, 80}, {200, 200}, 6);
    // A drag begins once however many moves follow, so the count is one for the six-step drag.
    EXPECT_EQ(passing->passed, 1);
    EXPECT_GT(y(), 80);
}

TEST_F(ScrollTest, InertiaElasticSpringAndClamping) {
    // Flick up: the list keeps going after the release, slowing down, then stops.
    input.Press({200, 100});
    input.Step();
    // Even moves of 30 units a frame build up a steady upward velocity, which the release then
    // hands to the inertia.
    for (float p : {130.0f, 160.0f, 190.0f}) {
        input.MoveTo({200, p});
        input.Step();
    }
    input.MoveTo({200, 220});
    input.Release({200, 220});
    input.Step();
    float atRelease = y();
    Vector2 v = scroll->velocity();
    EXPECT_GT(v.y, 200) << "thrown upwards";
    game->StepFrames(10);
    EXPECT_GT(y(), atRelease + 20) << "inertia carries it on";
    EXPECT_LT(scroll->velocity().y, v.y) << "and slows it down";
    game->StepSeconds(6);
    EXPECT_EQ(scroll->velocity().y, 0) << "until it stops";

    // Elastic: pulled past the top it stretches less than the pointer moves, then springs back.
    scroll->SetVerticalNormalizedPosition(1);
    game->Step();
    // The stretch is measured from zero, so nothing below means much unless the list really starts
    // at the top.
    ASSERT_NEAR(y(), 0, 0.01f);
    input.Press({200, 200});
    input.Step();
    input.MoveTo({200, 190});  // the drag begins here
    input.Step();
    input.MoveTo({200, 100});
    input.Step();
    // The pointer went down, so y turns negative: below 0 is past the top of the list.
    EXPECT_LT(y(), -5);
    EXPECT_GT(y(), -100) << "rubber: less than the 100 px the pointer moved";
    input.Release({200, 100});
    input.Step();
    game->StepSeconds(1.5);
    EXPECT_NEAR(y(), 0, 1.0f) << "sprung back to the top";

    // Clamped: never past either end.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Eight drags of 180 units come to 1440 less the thresholds, well over the 800 there is to
    // scroll, so the list is pushed against its end.
    for (int i = 0; i < 8; ++i) input.Drag({200, 60}, {200, 240}, 3);
    game->StepSeconds(3);
    EXPECT_NEAR(y(), 800, 0.01f) << "at the bottom of the list";
    // The normalised position runs the other way from y: 1 is the top of the list, 0 the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    input.Drag({200, 240}, {200, 60}, 3);
    game->StepSeconds(0.5);
    EXPECT_GE(y(), 0);
    EXPECT_LE(y(), 800);

    // Normalised positions set the place; value changes are reported.
    std::vector<Vector2> reported;
    scroll->onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p); });
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 800 units of travel is 400. The position holds at once; the report is read after
    // a step.
    EXPECT_NEAR(y(), 400, 0.05f);
    game->Step();
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 0.5f, 1e-3f);
}

TEST_F(ControlTest, DropDownListsOptionsAndSetsTheValue) {
    // The drop-down and its template: a list with one item (a toggle with a text).
    UIImage* box = Box("Size", canvas->transform(), {100, 200, 200, 40});
    RectTransform* caption = Rect("Label", box->transform(), {0, 0}, {0, 0});
    // Anchors at opposite corners with a zero size make the caption fill the box.
    caption->SetAnchors({0, 0}, {1, 1});
    auto* captionText = caption->gameObject()->AddComponent<Text>();
    RectTransform* tmpl = Rect("Template", box->transform(), {0, 0}, {0, 150}, {0.5f, 0});
    // Anchored along the box's bottom edge and hung from its own top, the template covers the 150
    // units below the box at the box's full width.
    tmpl->SetAnchors({0, 0}, {1, 0});
    tmpl->SetPivot({0.5f, 1});
    tmpl->gameObject()->AddComponent<UIImage>();
    RectTransform* itemRect = Rect("Item", tmpl, {0, -20}, {0, 40}, {0.5f, 1});
    // The item stretches across the template's top edge; its centre 20 units down and its height
    // of 40 make it the first row.
    itemRect->SetAnchors({0, 1}, {1, 1});
    itemRect->gameObject()->AddComponent<UIImage>();
    auto* itemToggle = itemRect->gameObject()->AddComponent<Toggle>();
    (void)itemToggle;
    RectTransform* itemLabel = Rect("ItemLabel", itemRect, {0, 0}, {0, 0});
    itemLabel->SetAnchors({0, 0}, {1, 1});
    auto* itemText = itemLabel->gameObject()->AddComponent<Text>();
    // The template is only a pattern and stays hidden; the list that opens is reached through the
    // drop-down.
    tmpl->gameObject()->SetActive(false);

    auto* dd = box->gameObject()->AddComponent<Dropdown>();
    dd->templateRect = tmpl;
    dd->captionText = captionText;
    dd->itemText = itemText;
    dd->AddOptions({"Small", "Medium", "Big"});
    std::vector<int> seen;
    dd->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    game->Step();
    // With no value set yet, the first option is selected and its text goes into the caption.
    EXPECT_EQ(captionText->text, "Small");

    input.Tap({200, 220});
    ASSERT_TRUE(dd->IsExpanded());
    GameObject* list = dd->list();
    // The open list holds one text for each option, in the order they were added.
    auto texts = list->GetComponentsInChildren<Text>();
    Strings shown;
    for (Text* t : texts) shown.push_back(t->text);
    EXPECT_EQ(shown, (Strings{"Small", "Medium", "Big"}));
    // Items go down from the box's bottom edge at y 200: 40 units each.
    input.Tap({200, 200 - 40 - 40 - 20});
    // The tap was at y 100, the middle of the third row: rows end at 160, 120 and 80. Choosing an
    // item closes the list, sets the value and raises one event.
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(seen, std::vector<int>{2});
    EXPECT_EQ(captionText->text, "Big");

    // Opened again, a press outside the list closes it and changes nothing.
    input.Tap({200, 220});
    ASSERT_TRUE(dd->IsExpanded());
    // The open list and its box span x 100 to 300, so x 380 misses both.
    input.Tap({380, 20});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    dd->SetValue(9);  // clamped to the last option
    EXPECT_EQ(dd->value(), 2);
    dd->SetValue(0);
    EXPECT_EQ(captionText->text, "Small");
}
