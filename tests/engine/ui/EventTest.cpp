// The event system: clicks and drags, bubbling, canvas groups, ray-cast order, selection, submit and
// cancel, and world objects through the physics ray caster.
#include "UITestUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputButtons.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectMask2D.h"

using namespace uitest;

namespace {

class EventTest : public UITest {
protected:
    std::vector<std::string> log;
    EventLog* Logged(Component* c) {
        auto* l = c->gameObject()->AddComponent<EventLog>();
        l->out = &log;
        return l;
    }
    DragLog* Dragged(Component* c) {
        auto* l = c->gameObject()->AddComponent<DragLog>();
        l->out = &log;
        return l;
    }
    // The log without hover events.
    std::vector<std::string> Presses() const {
        std::vector<std::string> out;
        for (auto& s : log)
            if (s.rfind("enter", 0) != 0 && s.rfind("exit", 0) != 0) out.push_back(s);
        return out;
    }
    std::vector<std::string> Names(const std::vector<RaycastResult>& results) const {
        std::vector<std::string> out;
        for (auto& r : results) out.push_back(r.gameObject ? r.gameObject->name : "?");
        return out;
    }
    std::vector<std::string> Under(Vector2 p) {
        PointerEventData d(events);
        d.position = p;
        std::vector<RaycastResult> results;
        events->RaycastAll(d, results);
        return Names(results);
    }
};

using Strings = std::vector<std::string>;

// A world object that counts what reaches it: pointer events and the Behaviour mouse callbacks.
class WorldProbe : public Behaviour, public IPointerClickHandler, public IPointerDownHandler {
    ENGINE_OBJECT_INLINE(WorldProbe, Behaviour)
public:
    Strings seen;
    void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
    void OnPointerClick(PointerEventData&) override { seen.push_back("click"); }
    void OnMouseDown() override { seen.push_back("OnMouseDown"); }
    void OnMouseUp() override { seen.push_back("OnMouseUp"); }
    void OnMouseUpAsButton() override { seen.push_back("OnMouseUpAsButton"); }
    void OnMouseDrag() override { ++drags; }
    void OnMouseEnter() override { seen.push_back("OnMouseEnter"); }
    void OnMouseExit() override { seen.push_back("OnMouseExit"); }
    int drags = 0;
};

// Draws nothing and is hit anywhere in its rectangle, masks or not (a game's invisible touch area).
class HitArea : public Graphic {
    ENGINE_OBJECT_INLINE(HitArea, Graphic)
public:
    void BuildMesh(const UIMeshContext&, UIMesh&) override {}
    bool Raycast(Vector2, Camera*) const override { return true; }
};

class SubmitProbe : public Behaviour, public ISubmitHandler, public ICancelHandler, public ISelectHandler {
    ENGINE_OBJECT_INLINE(SubmitProbe, Behaviour)
public:
    Strings seen;
    void OnSubmit(BaseEventData&) override { seen.push_back("submit"); }
    void OnCancel(BaseEventData&) override { seen.push_back("cancel"); }
    void OnSelect(BaseEventData&) override { seen.push_back("select"); }
};

}  // namespace

TEST_F(EventTest, ClickOrDragByTheThreshold) {
    RectTransform* list = canvas->rectTransform();
    Dragged(list);
    UIImage* item = Box("Item", list, {100, 100, 200, 100});
    Logged(item);
    game->Step();

    input.Tap({200, 150});
    EXPECT_EQ(Presses(), (Strings{"down Item", "up Item", "click Item"}));

    log.clear();
    input.Drag({200, 150}, {208, 150}, 4);  // 8 px: still a click
    EXPECT_EQ(Presses(), (Strings{"down Item", "up Item", "click Item"}));

    log.clear();
    input.Drag({200, 150}, {240, 150}, 4);  // 40 px: the drag takes the press, no click
    EXPECT_EQ(Presses(), (Strings{"down Item", "begin Canvas", "up Item", "end Canvas"}));

    log.clear();
    events->pixelDragThreshold = 50;
    input.Drag({200, 150}, {240, 150}, 4);
    EXPECT_EQ(Presses(), (Strings{"down Item", "up Item", "click Item"})) << "a larger threshold";

    // Released elsewhere: no click.
    log.clear();
    events->pixelDragThreshold = 1000;
    input.Press({200, 150});
    input.Step();
    input.MoveTo({380, 280});
    input.Step();
    input.Release();
    input.Step();
    EXPECT_EQ(Presses(), (Strings{"down Item", "up Item"}));
}

TEST_F(EventTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    RectTransform* panel = Box("Panel", canvas->transform(), {50, 50, 300, 200})->rectTransform();
    Logged(panel);
    UIImage* icon = Box("Icon", panel, {100, 100, 50, 50});  // no handlers of its own
    game->Step();
    input.Tap({120, 120});
    EXPECT_EQ(Presses(), (Strings{"down Panel", "up Panel", "click Panel"}));
    // Enter reached the panel too when the pointer came onto the icon.
    EXPECT_NE(std::find(log.begin(), log.end(), "enter Panel"), log.end());

    // The explicit helper, as a button passes a drag up to its parent.
    PointerEventData d(events);
    log.clear();
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(icon->gameObject(), d), panel->gameObject());
    EXPECT_EQ(log, Strings{"click Panel"});
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(icon->gameObject()), panel->gameObject());
    EXPECT_FALSE(ExecuteEvents::Execute<IPointerClickHandler>(icon->gameObject(), d)) << "Execute does not bubble";
    // A disabled handler does not count.
    panel->gameObject()->GetComponent<EventLog>()->SetEnabled(false);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(icon->gameObject()), nullptr);
}

TEST_F(EventTest, CanvasGroupsBlockRaycastsAndInteraction) {
    UIImage* back = Box("Back", canvas->transform(), {100, 100, 200, 100});
    Logged(back);
    RectTransform* overlay = Rect("Overlay", canvas->transform(), {0, 0}, {400, 300});
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    UIImage* front = Box("Front", overlay, {100, 100, 200, 100});
    Logged(front);
    game->Step();
    EXPECT_EQ(Under({200, 150}), (Strings{"Front", "Back"}));
    group->blocksRaycasts = false;
    game->Step();
    EXPECT_EQ(Under({200, 150}), (Strings{"Back"}));
    input.Tap({200, 150});
    EXPECT_EQ(Presses(), (Strings{"down Back", "up Back", "click Back"}));

    // A group that ignores its parents lets its own setting count.
    RectTransform* inner = Rect("Inner", overlay, {0, 0}, {400, 300});
    inner->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Box("Sticker", inner, {150, 120, 40, 40});
    EXPECT_EQ(Under({170, 140}), (Strings{"Sticker", "Back"}));

    // Interactable off: buttons below show disabled and do not click.
    group->blocksRaycasts = true;
    auto* button = front->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    input.Tap({120, 110});
    EXPECT_EQ(clicks, 1);
    group->interactable = false;
    game->Step();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    input.Tap({120, 110});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    game->Step();
    input.Tap({120, 110});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventTest, RaycastOrderAcrossCanvasesAndHierarchy) {
    Canvas* top = MakeCanvas("Top", 5);
    Box("Low", canvas->transform(), {100, 100, 200, 100});
    Box("LowLater", canvas->transform(), {150, 100, 200, 100});
    Box("High", top->transform(), {100, 100, 100, 100});
    game->Step();
    EXPECT_EQ(Under({180, 150}), (Strings{"High", "LowLater", "Low"}));
    canvas->sortingOrder = 10;
    EXPECT_EQ(Under({180, 150}), (Strings{"LowLater", "Low", "High"}));

    // A nested canvas with its own sorting goes above its parent's graphics; without, it keeps its place.
    GameObject* popup = Rect("Popup", top->transform(), {0, 0}, {400, 300})->gameObject();
    Canvas* nested = popup->AddComponent<Canvas>();
    Box("PopupBox", popup->transform(), {160, 140, 20, 20});
    EXPECT_EQ(Under({170, 150})[0], "LowLater") << "drawn with its parent canvas, below order 10";
    nested->overrideSorting = true;
    nested->sortingOrder = 20;
    EXPECT_EQ(Under({170, 150})[0], "PopupBox");
    // Masks clip hits: a graphic outside its mask is not hit.
    EXPECT_EQ(Under({199, 120}).size(), 3u);
    top->gameObject()->AddComponent<RectMask2D>();  // the top canvas is the whole screen: no change
    EXPECT_EQ(Under({199, 120}).size(), 3u);
    RectTransform* clip = Rect("Clip", top->transform(), {-150, 0}, {100, 300});
    clip->gameObject()->AddComponent<RectMask2D>();
    Box("Clipped", clip, {20, 100, 200, 100});  // extends past the mask's right edge at x 100
    EXPECT_EQ(Under({90, 150})[0], "Clipped");
    EXPECT_NE(Under({120, 150})[0], "Clipped");
    // A graphic may answer hits its own way: this one ignores the mask.
    RectTransform* area = Rect("Area", clip, {100, 0}, {150, 40});  // x 75..225 around y 150
    area->gameObject()->AddComponent<HitArea>();
    EXPECT_EQ(Under({120, 150}), (Strings{"Low", "Area", "High"})) << "past the mask, in its canvas's order";
    EXPECT_EQ(Under({120, 200}), (Strings{"Low", "High"})) << "but not outside its own rectangle";
}

TEST_F(EventTest, SelectionSubmitAndCancel) {
    UIImage* a = Box("A", canvas->transform(), {0, 0, 100, 100});
    auto* button = a->gameObject()->AddComponent<Button>();
    auto* probe = a->gameObject()->AddComponent<SubmitProbe>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Box("Elsewhere", canvas->transform(), {200, 0, 100, 100});
    game->Step();
    input.Tap({50, 50});
    EXPECT_EQ(events->currentSelectedGameObject(), a->gameObject()) << "a press selects a selectable";
    EXPECT_EQ(probe->seen, Strings{"select"});
    input.PressKey(KeyCode::Return);
    EXPECT_EQ(clicks, 2) << "submit clicks the selected button";
    input.PressKey(KeyCode::Escape);
    EXPECT_EQ(probe->seen, (Strings{"select", "submit", "cancel"}));
    input.Tap({250, 50});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "a press elsewhere clears the selection";

    // The back key as a named button, for the game's poll.
    input.KeyDown(KeyCode::Escape);
    input.Step();
    EXPECT_TRUE(InputButtons::GetButtonDown("Cancel"));
    EXPECT_TRUE(InputButtons::GetButton("Cancel"));
    input.KeyUp(KeyCode::Escape);
    input.Step();
    EXPECT_TRUE(InputButtons::GetButtonUp("Cancel"));
    static int run = 0;
    std::string unknown = "Jump" + std::to_string(++run);  // logged once a process
    LogCapture logs;
    EXPECT_FALSE(InputButtons::GetButtonDown(unknown));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"" + unknown + "\""));
}

TEST_F(EventTest, WorldObjectsThroughThePhysicsRaycaster) {
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1.5f;  // 100 pixels a unit on the 300-pixel screen
    cam->transform()->SetPosition({0, 0, -10});
    auto* caster = cam->gameObject()->AddComponent<PhysicsRaycaster>();
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->AddComponent<BoxCollider>();
    auto* probe = lamp->AddComponent<WorldProbe>();
    game->Step();

    input.Tap({200, 150});
    EXPECT_EQ(probe->seen,
              (Strings{"down", "OnMouseEnter", "OnMouseDown", "click", "OnMouseUp", "OnMouseUpAsButton"}));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_FALSE(events->IsPointerOverUI());

    // Held and dragged off: OnMouseDrag every frame, OnMouseUp without "as button".
    probe->seen.clear();
    input.Drag({200, 150}, {390, 150}, 5);
    EXPECT_EQ(probe->seen, (Strings{"down", "OnMouseDown", "OnMouseExit", "OnMouseUp"}));
    EXPECT_GE(probe->drags, 5);

    // A panel in front takes the press.
    probe->seen.clear();
    UIImage* panel = Box("Panel", canvas->transform(), {150, 100, 100, 100});
    Logged(panel);
    input.Tap({200, 150});
    EXPECT_TRUE(probe->seen.empty()) << probe->seen.size();
    EXPECT_EQ(Presses(), (Strings{"down Panel", "up Panel", "click Panel"}));
    EXPECT_TRUE(events->IsPointerOverUI());
    EXPECT_EQ(Under({200, 150}), (Strings{"Panel", "Lamp"}));

    // Switched off, the world gets nothing.
    panel->gameObject()->SetActive(false);
    caster->SetEnabled(false);
    input.Tap({200, 150});
    EXPECT_TRUE(probe->seen.empty());
    caster->SetEnabled(true);
    caster->eventMask = 0;  // no layer
    input.Tap({200, 150});
    EXPECT_TRUE(probe->seen.empty());
}

TEST_F(EventTest, FingersPressTheirOwnButtons) {
    UIImage* a = Box("A", canvas->transform(), {0, 0, 100, 100});
    UIImage* b = Box("B", canvas->transform(), {200, 0, 100, 100});
    Logged(a);
    Logged(b);
    game->Step();
    // Finger 0 holds A while finger 1 taps B; then finger 0 lets go.
    input.Press({50, 50}, 0);
    input.Step();
    input.Press({250, 50}, 1);
    input.Step();
    EXPECT_TRUE(events->IsPointerOverUI(1));
    EXPECT_FALSE(events->IsPointerOverUI(2)) << "no such finger";
    input.Release(1);
    input.Step();
    EXPECT_FALSE(events->IsPointerOverGameObject(1)) << "a lifted finger is over nothing";
    input.Release(0);
    input.Step();
    EXPECT_EQ(Presses(), (Strings{"down A", "down B", "up B", "click B", "up A", "click A"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "exit B"), log.end()) << "the finger left B when it lifted";
    EXPECT_EQ(std::find(log.begin(), log.end(), "exit A"), log.end()) << "pointer 0 still hovers, like a mouse";
}
