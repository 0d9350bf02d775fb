// The touch dispatcher driven by simulated pointer input in the kitchen test room.
#include <gtest/gtest.h>

#include <cmath>

#include "ShellTestUtil.h"
#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "src/characters/SpineRig.h"
#include "src/media/TheatreRoomPanel.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/input/IInteractableBackgroundElement.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/interaction/MoveableObject.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using shelltest::House;

namespace {

// A drawing surface: presses on it suspend the room's drag-scroll.
class TestPaper : public engine::Behaviour, public IInteractableBackgroundElement {
    ENGINE_OBJECT_INLINE(TestPaper, engine::Behaviour)
};

struct Kitchen : House {
    Kitchen() {
        game.LoadScene("Kitchen");
        game.StepFrames(30);  // everything settles on the floor
        input_ = InputHandler::Instance();
    }
    InputHandler* Input() { return input_; }
    InteractiveObject* Obj(int copy, const std::string& name) {
        engine::GameObject* g = InCopy(copy, name);
        return g ? g->GetComponent<InteractiveObject>() : nullptr;
    }
    Vector2 At(int copy, const std::string& name, Vector3 shift = {}) {
        return ScreenOf(InCopy(copy, name)->transform()->position() + shift);
    }
    void Freeze(const std::string& name) {
        for (auto* g : InCopies(name))
            if (auto* b = g->GetComponent<engine::Rigidbody>()) b->SetIsKinematic(true);
    }
    InputHandler* input_ = nullptr;
};

std::vector<int> ClickIndices(Kitchen& k, const std::string& name) {
    std::vector<int> out;
    for (auto* g : k.InCopies(name))
        out.push_back(g->GetComponent<InteractiveObject>()->clickEvent->indexOfCurrentTrigger);
    return out;
}

}  // namespace

TEST(TouchDispatcher, MovableObjectsWinOverCharactersAndCharactersOverOtherObjects) {
    Kitchen k;
    k.Freeze("Apple");
    k.Freeze("Tolla");
    k.Freeze("Teddy");
    // The apple behind Tolla (Tolla nearer the camera) is still the one taken.
    Vector3 t = k.InCopy(0, "Tolla")->transform()->position();
    k.InCopy(0, "Tolla")->transform()->SetPosition({t.x, t.y, -1});
    k.InCopy(0, "Apple")->transform()->SetPosition(t + Vector3{0, 1.3f, 0});
    InteractiveObject* apple = k.Obj(0, "Apple");
    k.input.Press(k.ScreenOf(t + Vector3{0, 1.3f, 0}));
    k.game.Step();
    EXPECT_EQ(k.Input()->HeldObject(), apple);
    k.input.Release();
    k.game.Step();

    // Tolla over the lamp: she is pressed, her click events fire and she is picked up.
    apple->transform()->SetPosition({-2, -3.5f, 0});
    InteractiveObject* tolla = k.Obj(0, "Tolla");
    Vector3 lamp = k.InCopy(0, "Lamp")->transform()->position();
    k.InCopy(0, "Tolla")->transform()->SetPosition(lamp + Vector3{0, -2.3f, -1});
    k.input.Press(k.ScreenOf(lamp + Vector3{0, -1.0f, 0}));
    k.game.Step();
    EXPECT_EQ(k.Input()->HeldObject(), tolla);
    EXPECT_EQ(k.Input()->LastObjectsInteractedWith.size(), 3u) << "all versions of Tolla";
    EXPECT_EQ(ClickIndices(k, "Lamp"), (std::vector<int>{-1, -1, -1}));
    k.input.Release();
    k.game.Step();

    // A character that cannot be dragged is pressed but stays where it is.
    for (auto* g : k.InCopies("Tolla")) g->GetComponent<SpineRig>()->CanDragCharacter = false;
    k.input.Tap(k.At(0, "Tolla", {0, 1.3f, 0}));
    EXPECT_EQ(k.Input()->HeldObject(), nullptr);
    EXPECT_EQ(k.Input()->LastObjectsInteractedWith.front().get(), k.Obj(-1, "Tolla"));
}

TEST(TouchDispatcher, AmongOverlappingObjectsTheFrontOneBySortingIsTaken) {
    Kitchen k;
    k.Freeze("Apple");
    k.Freeze("Ball");
    Vector3 p = k.InCopy(0, "Ball")->transform()->position();
    k.InCopy(0, "Apple")->transform()->SetPosition(p);
    InteractiveObject* ball = k.Obj(0, "Ball");
    ball->SetSortingOrder(9);
    k.input.Press(k.ScreenOf(p));
    k.game.Step();
    EXPECT_EQ(k.Input()->HeldObject(), ball);
    k.input.Release();
    k.game.Step();

    // Movable objects sorted -1 or lower are never taken.
    InteractiveObject* apple = k.Obj(0, "Apple");
    for (InteractiveObject* io : {apple, ball}) {
        io->SetSortingOrder(-1);
        io->transform()->SetPosition(p);
        io->GetRigidbody()->SetIsKinematic(true);
    }
    k.input.Tap(k.ScreenOf(p));
    EXPECT_EQ(k.Input()->HeldObject(), nullptr);
}

TEST(TouchDispatcher, ATapStepsEveryVersionOnceWithOneSoundAndASecondTapWithinTheWindowIsADoubleTap) {
    Kitchen k;
    House::Audio().ClearCalls();
    k.input.Tap(k.At(0, "Lamp", {0, -1.0f, 0}));
    EXPECT_EQ(ClickIndices(k, "Lamp"), (std::vector<int>{0, 0, 0}));
    for (auto* g : k.InCopies("Lamp"))
        EXPECT_EQ(g->GetComponent<InteractiveObject>()->GetSprite()->name(), "Kitchen_Lamp_On");
    EXPECT_EQ(House::Started("Tap"), 1) << "the step's sound plays once, not once per version";

    // Another version of the same lamp within 1 s: a double tap, which steps nothing here.
    k.game.StepSeconds(0.3);
    k.input.Tap(k.At(1, "Lamp", {0, -1.0f, 0}));
    EXPECT_EQ(ClickIndices(k, "Lamp"), (std::vector<int>{0, 0, 0}));

    // The window closes after 1 s: the next tap is a single one again.
    k.game.StepSeconds(1.1);
    k.input.Tap(k.At(0, "Lamp", {0, -1.0f, 0}));
    EXPECT_EQ(ClickIndices(k, "Lamp"), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(House::Started("Pop"), 1);

    // A press on another object in between closes the window: the lamp's next press is single.
    k.game.StepSeconds(1.1);
    k.input.Tap(k.At(0, "Lamp", {0, -1.0f, 0}));
    k.input.Tap(k.At(0, "Ball"));
    k.input.Tap(k.At(0, "Lamp", {0, -1.0f, 0}));
    EXPECT_EQ(ClickIndices(k, "Lamp"), (std::vector<int>{1, 1, 1})) << "0, then 1 again";

    // Without triggerOnAllVersions only the pressed version steps.
    k.game.StepSeconds(1.1);
    for (auto* g : k.InCopies("Lamp")) g->GetComponent<InteractiveObject>()->clickEvent->SetTriggerOnAllVersions(false);
    k.input.Tap(k.At(1, "Lamp", {0, -1.0f, 0}));
    EXPECT_EQ(ClickIndices(k, "Lamp"), (std::vector<int>{1, 1, 0}));
}

namespace {
// Gives every lamp version a click event of that timing with one step.
void AddLampEvent(Kitchen& k, ClickEvent::TapTriggerType timing, const std::string& step, bool asLongTap = false) {
    for (auto* g : k.InCopies("Lamp")) {
        auto* c = g->AddComponent<ClickEvent>();
        c->TriggerTapTiming = timing;
        c->repeatListWhenFinished = true;
        c->triggerEvents = {engine::Resources::Load<TriggerEvent>(step)};
        auto* io = g->GetComponent<InteractiveObject>();
        if (asLongTap)
            io->longTapEvent = c;
        else
            io->SwapInAvailableClickEvent();
    }
    k.game.Step();
}

int StepIndex(engine::GameObject* g, ClickEvent::TapTriggerType timing) {
    for (auto* c : g->GetComponents<ClickEvent>())
        if (c->TriggerTapTiming == timing) return c->indexOfCurrentTrigger;
    return -99;
}
}  // namespace

TEST(TouchDispatcher, DoubleTapAndLongTapEventsRunOnEveryVersion) {
    Kitchen k;
    AddLampEvent(k, ClickEvent::TapTriggerType::OnDoubleTap, "Steps/Test/LampOff");
    AddLampEvent(k, ClickEvent::TapTriggerType::LongTap, "Steps/Test/LampOff", true);
    Vector2 lamp = k.At(0, "Lamp", {0, -1.0f, 0});
    k.input.Tap(lamp);
    k.input.Tap(lamp);
    for (auto* g : k.InCopies("Lamp")) EXPECT_EQ(StepIndex(g, ClickEvent::TapTriggerType::OnDoubleTap), 0);

    // Held for 3 s: the long tap fires on every version; held 2 s: nothing.
    k.game.StepSeconds(1.5);
    k.input.Press(lamp);
    k.game.StepSeconds(2.0);
    k.input.Release();
    k.game.StepSeconds(2.0);
    for (auto* g : k.InCopies("Lamp")) EXPECT_EQ(StepIndex(g, ClickEvent::TapTriggerType::LongTap), -1);
    k.game.StepSeconds(1.5);
    k.input.Press(lamp);
    k.game.StepSeconds(3.1);
    for (auto* g : k.InCopies("Lamp")) EXPECT_EQ(StepIndex(g, ClickEvent::TapTriggerType::LongTap), 0);
    k.input.Release();
    k.game.Step();
    EXPECT_FALSE(k.Input()->LongTapStartingCoroutine) << "the release clears the fired long tap's handle";
}

TEST(TouchDispatcher, AReleaseOverTheInterfaceStillCancelsThePendingLongTapAndDropsTheCarriedObject) {
    Kitchen k;
    AddLampEvent(k, ClickEvent::TapTriggerType::LongTap, "Steps/Test/LampOff", true);
    AddLampEvent(k, ClickEvent::TapTriggerType::OnRelease, "Steps/Test/LampOff");
    engine::GameObject* theatre = engine::GameObject::Create("Theatre");
    theatre->AddComponent<TheatreRoomPanel>();
    theatre->SetActive(false);

    k.input.Press(k.At(0, "Lamp", {0, -1.0f, 0}));
    k.game.StepSeconds(1.0);
    theatre->SetActive(true);  // a panel opens under the finger
    k.input.Release();
    k.game.StepSeconds(3.0);
    for (auto* g : k.InCopies("Lamp")) {
        EXPECT_EQ(StepIndex(g, ClickEvent::TapTriggerType::LongTap), -1) << "no long tap with the finger up";
        EXPECT_EQ(StepIndex(g, ClickEvent::TapTriggerType::OnRelease), -1) << "no release events over a panel";
    }

    theatre->SetActive(false);
    k.input.Press(k.At(0, "Ball"));
    k.game.Step();
    ASSERT_NE(k.Input()->HeldObject(), nullptr);
    theatre->SetActive(true);
    k.input.Release();
    k.game.Step();
    EXPECT_EQ(k.Input()->HeldObject(), nullptr);
    for (auto* g : k.InCopies("Ball"))
        EXPECT_EQ(g->GetComponent<InteractiveObject>()->State(), InteractionState::Dropped);
}

TEST(TouchDispatcher, APickUpTakesEveryVersionWhichFollowsThePointerAndIsThrownOnRelease) {
    Kitchen k;
    Vector2 start = k.At(0, "Ball");
    InteractiveObject* ball = k.Obj(0, "Ball");
    InteractiveObject* right = k.Obj(1, "Ball");
    InteractiveObject* left = k.Obj(-1, "Ball");
    k.input.Press(start);
    k.game.Step();
    auto versions = k.All("Ball");
    ASSERT_EQ(versions.size(), 3u);
    for (auto* g : versions) {
        auto* io = g->GetComponent<InteractiveObject>();
        EXPECT_EQ(io->State(), InteractionState::Moving);
        EXPECT_EQ(io->GetSortingOrder(), 100);
        EXPECT_FALSE(g->GetComponent<engine::Rigidbody>()->useGravity());
        EXPECT_EQ(g->transform()->parent(), k.Room()->transform());
    }
    EXPECT_TRUE(k.Input()->CameraLocked());

    k.input.MoveTo(start + Vector2{0, 200});
    k.game.Step();
    Vector3 held = ball->transform()->position();
    EXPECT_FLOAT_EQ(held.z, InputHandler::kCarryZ);
    EXPECT_TRUE(ball->GetObjectRenderers().front()->IsVisibleFrom(*engine::Camera::main())) << "drawn while carried";
    Vector2 drawn = House::ScreenOf(held);
    EXPECT_NEAR(drawn.x, start.x, 1.0f) << "under the finger";
    EXPECT_NEAR(drawn.y, start.y + 200, 1.0f);
    EXPECT_NEAR(right->transform()->position().x - held.x, 20.0f, 1e-3);
    EXPECT_NEAR(left->transform()->position().x - held.x, -20.0f, 1e-3);

    // One screen unit between the last two frames: a throw of 1.6.
    k.input.Release(start + Vector2{1, 200});
    k.game.Step();
    EXPECT_NEAR(ball->GetRigidbody()->velocity().x, 1.6f, 1e-4);
    EXPECT_NEAR(ball->GetRigidbody()->velocity().y, 0.0f, 1e-4);
    for (auto* g : k.InCopies("Ball")) {
        auto* io = g->GetComponent<InteractiveObject>();
        EXPECT_EQ(io->State(), InteractionState::Dropped);
        EXPECT_EQ(io->GetSortingOrder(), 5);
        EXPECT_EQ(g->transform()->parent()->gameObject()->name, "MoveableObjects");
        EXPECT_FLOAT_EQ(g->transform()->position().z, 0.0f);
    }
    EXPECT_FALSE(k.Input()->CameraLocked());

    // A long last movement is capped at 3.
    k.game.StepFrames(60);
    k.input.Press(k.At(0, "Ball"));
    k.game.Step();
    auto* body = ball->GetRigidbody();
    k.input.Release(k.input.position() + Vector2{10, 0});
    k.game.Step();
    EXPECT_NEAR(body->velocity().magnitude(), 3.0f, 1e-4);
}

TEST(TouchDispatcher, ThrownObjectsLandOnEveryVersionAndSortByWhatTheyLandOn) {
    Kitchen k;
    // Carries the apple above `point`, lets go and expects every version at rest with that order.
    auto dropAbove = [&](Vector3 point, int order) {
        k.input.Press(k.At(0, "Apple"));
        k.game.Step();
        k.input.MoveTo(House::ScreenOf(point));
        k.game.Step();
        k.input.Release();
        k.game.StepFrames(90);
        ASSERT_EQ(k.InCopies("Apple").size(), 3u);
        for (auto* g : k.InCopies("Apple")) {
            auto* io = g->GetComponent<InteractiveObject>();
            EXPECT_EQ(io->State(), InteractionState::None) << "every version landed";
            EXPECT_EQ(io->GetSortingOrder(), order);
        }
    };
    // Over the floor: order 5 on every version once they come to rest.
    dropAbove(k.InCopy(0, "Apple")->transform()->position() + Vector3{0, 3, 0}, 5);
    // Over the table (order 12): 13 on every version.
    dropAbove(k.InCopy(0, "TableTop")->transform()->position() + Vector3{0, 1.5f, 0}, 13);
}

TEST(TouchDispatcher, TheRoomScrollsAtTheScreenEdgesOnlyWhileSomethingIsCarried) {
    Kitchen k;
    Room* room = k.Room();
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    k.input.Press(k.At(0, "Teddy"));
    k.game.Step();
    k.input.MoveTo({w * 0.05f, h * 0.4f});
    k.game.Step();
    float x0 = room->transform()->position().x;
    k.game.StepFrames(4);
    EXPECT_NEAR(room->transform()->position().x - x0, 1.0f, 1e-4) << "0.25 a frame";
    k.input.MoveTo({w * 0.5f, h * 0.4f});
    k.game.Step();
    x0 = room->transform()->position().x;
    k.game.StepFrames(4);
    EXPECT_FLOAT_EQ(room->transform()->position().x, x0);
    k.input.Release();
    k.game.StepFrames(40);

    // A drawing surface locks the camera while pressed, but nothing is carried: no edge scroll.
    engine::GameObject* paper = engine::GameObject::Create("Paper");
    paper->transform()->SetPosition({-9, 3, 0});
    paper->AddComponent<engine::BoxCollider>()->SetSize({2, 2});
    paper->AddComponent<TestPaper>();
    k.input.Press(k.ScreenOf({-9, 3, 0}));
    k.game.Step();
    EXPECT_TRUE(k.Input()->CameraLocked());
    x0 = room->transform()->position().x;
    k.game.StepFrames(5);
    EXPECT_FLOAT_EQ(room->transform()->position().x, x0);
    k.input.Release();
    k.game.Step();
    EXPECT_EQ(k.Input()->interactableBackgroundObject.get(), nullptr);
    EXPECT_TRUE(k.Input()->CameraLocked()) << "kept until the next drop or press without an element";
}

TEST(TouchDispatcher, ACarriedObjectKeepsOneVersionPerCopyWhileTheStripChangesAndDropsInEveryCopy) {
    Kitchen k;
    Room* room = k.Room();
    float h = static_cast<float>(engine::Screen::height());
    k.input.Press(k.At(0, "Teddy"));
    k.game.Step();
    Vector2 edge{static_cast<float>(engine::Screen::width()) * 0.03f, h * 0.45f};
    k.input.MoveTo(edge);
    // Far enough for the strip to gain copies at the left and lose those at the right several times.
    for (int i = 0; i < 260; ++i) {
        k.game.Step();
        auto carried = room->CurrentInstances();
        ASSERT_EQ(carried.size(), room->ActiveInstances().size()) << "frame " << i;
    }
    EXPECT_LE(room->ActiveInstances().back().index, -1) << "the strip moved on past its first copies";
    // The room-plane point under the finger (the object is drawn there, lifted to the carrying depth).
    Vector3 under = engine::Camera::main()->ScreenToWorldPoint({edge.x, edge.y, 10});
    k.input.Release();
    k.game.Step();
    // The object under the finger stays there, and every copy holds exactly one teddy at the same place.
    EXPECT_EQ(engine::FindObjectsOfType<MoveableObject>().size(), 4u * 3u);
    std::vector<float> local;
    for (auto& c : room->ActiveInstances()) {
        int count = 0;
        for (auto* io : c.instance->GetComponentsInChildren<InteractiveObject>())
            if (io->gameObject()->name == "Teddy") {
                ++count;
                EXPECT_EQ(io->transform()->parent(), c.instance->MoveableObjects->transform())
                    << "back in its own copy's container, copy " << c.index;
                local.push_back(io->transform()->position().x - c.centre().x);
            }
        EXPECT_EQ(count, 1) << "copy " << c.index;
    }
    ASSERT_EQ(local.size(), 3u);
    EXPECT_NEAR(local[0], local[1], 1e-3);
    EXPECT_NEAR(local[1], local[2], 1e-3);
    bool stillUnderFinger = false;  // (the release frame's edge scroll still moves it by one step)
    for (auto* g : k.All("Teddy"))
        if (std::fabs(g->transform()->position().x - under.x) <= 0.26f) stillUnderFinger = true;
    EXPECT_TRUE(stillUnderFinger);
}

TEST(TouchDispatcher, APressOnAnotherObjectClosesTheDoubleTapWindow) {
    Kitchen k;
    k.Freeze("Ball");
    k.input.Tap(k.At(0, "Lamp", {0, -1.0f, 0}));  // opens the window for the lamp
    k.input.Tap(k.At(0, "Ball"));                  // another object: closes it, a single tap
    k.Freeze("Ball");
    // A second press on the ball within the second is single too (no window was open for it): it is taken.
    InteractiveObject* ball = k.Obj(0, "Ball");
    k.input.Press(k.At(0, "Ball"));
    k.game.Step();
    EXPECT_EQ(k.Input()->HeldObject(), ball);
    k.input.Release();
    k.game.Step();
}

TEST(TouchDispatcher, AmongInteractiveObjectsTheHigherSortingLayerWinsOverAHigherOrder) {
    Kitchen k;
    Vector3 at{3, 1, 0};
    auto make = [&](const char* name, const char* layer, int order) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->transform()->SetPosition(at);
        auto* sr = g->AddComponent<engine::SpriteRenderer>();
        sr->SetSortingLayerName(layer);
        sr->sortingOrder = order;
        g->AddComponent<engine::BoxCollider>();
        auto* io = g->AddComponent<InteractiveObject>();
        io->objectRenderers.emplace_back(sr);
        return io;
    };
    make("OnDefault", "Default", 50);
    InteractiveObject* front = make("OnForeground", "Foreground", 1);
    make("OnBackground", "Background", 90);
    k.game.Step();
    k.input.Tap(House::ScreenOf(at));
    ASSERT_FALSE(k.Input()->LastObjectsInteractedWith.empty());
    EXPECT_EQ(k.Input()->LastObjectsInteractedWith.front().get(), front);
}

TEST(TouchDispatcher, ALandingSortsInFrontOfWhatItOverlapsUnlessTheObjectIsHeld) {
    Kitchen k;
    k.Freeze("Apple");
    k.Freeze("Ball");
    auto* apple = dynamic_cast<MoveableObject*>(k.Obj(0, "Apple"));
    InteractiveObject* ball = k.Obj(0, "Ball");
    apple->transform()->SetPosition(ball->transform()->position());
    ball->SetSortingOrder(9);
    apple->SetSortingOrder(5);
    k.game.Step();
    apple->SetIsBeingHeld(true);  // in a holder's slot: its order is the holder's business
    k.Input()->SortMoveableObjects(apple);
    EXPECT_EQ(apple->GetSortingOrder(), 5);
    apple->SetIsBeingHeld(false);
    apple->SwitchHold(true);  // in a character's hand: the same
    k.Input()->SortMoveableObjects(apple);
    EXPECT_EQ(apple->GetSortingOrder(), 5);
    apple->SwitchHold(false);
    k.Input()->SortMoveableObjects(apple);
    EXPECT_EQ(apple->GetSortingOrder(), 10) << "one in front of the ball";
}
