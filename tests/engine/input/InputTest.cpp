// Pointer, touch and key state from queued events.
#include <gtest/gtest.h>

#include "InputProbe.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/input/InputSimulator.h"
#include "engine/testing/Game.h"

using namespace engine;
using inputtest::InputProbe;

namespace {

// Adds up the pointer's movement while it is held.
class Sum : public Behaviour {
    ENGINE_OBJECT_INLINE(Sum, Behaviour)
public:
    Vector2* sum = nullptr;
    int* frames = nullptr;
    void Update() override {
        if (!Input::GetMouseButton(0)) return;
        *sum += Input::mouseDelta();
        ++*frames;
    }
};

InputProbe* Probe() { return GameObject::Create("Probe")->AddComponent<InputProbe>(); }

TEST(Input, PointerDownHeldUpAcrossFrames) {
    engine::testing::Game game;
    InputProbe* probe = Probe();
    InputSimulator input;
    input.Press({100, 200});
    game.Step();
    game.Step();
    input.MoveTo({110, 200});
    game.Step();
    input.Release();
    game.Step();
    game.Step();
    EXPECT_EQ(probe->Said(), (std::vector<std::string>{"0: down held @100,200 d0,0", "1: held @100,200 d0,0",
                                                       "2: held @110,200 d10,0", "3: up @110,200 d0,0"}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{110, 200})) << "kept after the release";
    EXPECT_EQ(Input::touchCount(), 0);

    // Press and release queued together: down in one frame, up in the next, and what came after the
    // release waits with it.
    probe->frames.clear();
    input.Press({5, 5});
    input.Release({5, 5});
    input.KeyDown(KeyCode::A);
    game.StepFrames(3);
    EXPECT_EQ(probe->Said(), (std::vector<std::string>{"0: down held @5,5 d0,0", "1: up @5,5 d0,0 keyDown:A"}));
}

TEST(Input, TouchPhasesAndDeltasOfTwoFingers) {
    engine::testing::Game game;
    InputSimulator input;
    input.Press({10, 10}, 0);
    game.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    input.Press({300, 300}, 7);
    input.MoveTo({14, 13}, 0);
    game.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
    EXPECT_EQ(first.fingerId, 0);
    EXPECT_EQ(first.phase, TouchPhase::Moved);
    EXPECT_EQ(first.deltaPosition, (Vector2{4, 3}));
    EXPECT_EQ(Input::mouseDelta(), (Vector2{4, 3}));
    EXPECT_EQ(second.fingerId, 7);
    EXPECT_EQ(second.phase, TouchPhase::Began);
    EXPECT_EQ(second.deltaPosition, (Vector2{0, 0}));
    // Two moves in one frame add up; a finger that does not move is stationary.
    input.MoveTo({20, 13}, 0);
    input.MoveTo({26, 13}, 0);
    game.Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{12, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    // The second finger lifts: ended for that frame, gone after it; the mouse buttons follow finger 0 only.
    input.Release({301, 300}, 7);
    game.Step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{1, 0}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    game.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    // Losing focus cancels the finger still down and counts as its release.
    input.SetFocus(false);
    game.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Application::isFocused());
    game.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    LogCapture logs;
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "no touch 3"));
}

TEST(Input, DragDeltasSumToTheDrag) {
    engine::testing::Game game;
    InputSimulator input;
    Vector2 sum;
    int frames = 0;
    auto* s = GameObject::Create("Sum")->AddComponent<Sum>();
    s->sum = &sum;
    s->frames = &frames;
    input.DragAlong({{900, 400}, {500, 400}, {500, 100}}, 10);
    EXPECT_EQ(frames, 11);  // the press frame and ten moves
    EXPECT_NEAR(sum.x, -400, 1e-3f);
    EXPECT_NEAR(sum.y, -300, 1e-3f);
    EXPECT_EQ(Input::mousePosition(), (Vector2{500, 100}));
    EXPECT_EQ(PointAlongPath({{0, 0}, {4, 0}, {4, 4}}, 0.75f), (Vector2{4, 2}));
}

TEST(Input, KeysDownHeldUpAndTheBackKey) {
    engine::testing::Game game;
    InputSimulator input;
    input.KeyDown(KeyCode::Escape);
    game.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKey());
    input.KeyDown(KeyCode::Escape);  // the window's key repeat
    game.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    input.KeyUp(KeyCode::Escape);
    game.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    game.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());
    // A key held when focus goes is released.
    input.KeyDown(KeyCode::F5);
    game.Step();
    input.SetFocus(false);
    game.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F5));
    EXPECT_FALSE(Input::GetKey(KeyCode::F5));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(999)));
    EXPECT_EQ(EnumName(KeyCode::Alpha7), "Alpha7");
}

}  // namespace
