// The room's drag-scroll: thresholds, the glide after a release, and glides started by code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ShellTestUtil.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/rooms/Drag.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using shelltest::House;

namespace {
// Loads the kitchen and works out how many pixels make a world unit, so the tests can write finger
// movements in the same units as the room's position.
struct Scrolling : House {
    Scrolling() {
        game.LoadScene("Kitchen");
        game.StepFrames(5);
        drag = InputHandler::Instance()->GetDrag();
        wall = ScreenOf({1, 2, 0});  // plain wall: nothing to press there
        // Two points one unit apart at depth 0 are projected, and their horizontal distance in
        // pixels is the scale.
        unit = ScreenOf({2, 2, 0}).x - wall.x;
    }
    float RoomX() { return Room()->transform()->position().x; }
    Drag* drag = nullptr;
    Vector2 wall;
    float unit = 0;  // pixels per world unit at the room's depth
};
}  // namespace

TEST(DragScroll, TheRoomFollowsOnlyOnceTheFingerIsAUnitAheadAndIgnoresJumpsOfMoreThanFive) {
    Scrolling s;
    s.input.Press(s.wall);
    s.game.Step();
    s.input.MoveTo(s.wall + Vector2{0.9f * s.unit, 0});
    s.game.Step();
    EXPECT_FLOAT_EQ(s.RoomX(), 0.0f);
    // At 0.9 units the room stayed at 0. At 1.2 it takes the whole 1.2 and not just the 0.2 beyond
    // the threshold.
    s.input.MoveTo(s.wall + Vector2{1.2f * s.unit, 0});
    s.game.Step();
    EXPECT_NEAR(s.RoomX(), 1.2f, 1e-3) << "caught up in one step";
    // The finger is now 7.0 - 1.2 = 5.8 units ahead, more than five, so the move is ignored. At
    // 3.0 it is 1.8 ahead and is followed again.
    s.input.MoveTo(s.wall + Vector2{7.0f * s.unit, 0});
    s.game.Step();
    EXPECT_NEAR(s.RoomX(), 1.2f, 1e-3);
    EXPECT_EQ(s.drag->velocity, Vector3{});
    s.input.MoveTo(s.wall + Vector2{3.0f * s.unit, 0});  // back within reach
    s.game.Step();
    EXPECT_NEAR(s.RoomX(), 3.0f, 1e-3);
    s.input.Release();
    s.game.StepFrames(60);
}

TEST(DragScroll, AFastDragGlidesAtMostTwoAndAHalfUnitsAFrameStopsWithinSmoothTimeAndAPressStopsIt) {
    Scrolling s;
    // Three units a frame is above the cap of 2.5, so the fastest step has to lie between 2 and
    // 2.5.
    s.input.Drag(s.wall, s.wall + Vector2{12.0f * s.unit, 0}, 4);  // 3 units a frame
    float last = s.RoomX();
    float fastest = 0;
    int moving = 0;
    for (int i = 0; i < 60; ++i) {
        s.game.Step();
        float step = s.RoomX() - last;
        last = s.RoomX();
        fastest = std::max(fastest, step);
        // Steps below 1e-5 count as standing still. Half a second at 60 frames is 30 moving
        // frames, and the limit of 31 leaves one to spare.
        if (step > 1e-5f) ++moving;
    }
    EXPECT_LE(fastest, 2.5f + 1e-4);
    EXPECT_GT(fastest, 2.0f);
    EXPECT_LE(moving, 31) << "SmoothTime 0.5 s at 60 frames a second";
    EXPECT_FALSE(s.drag->underInertia);

    s.input.Drag(s.wall, s.wall + Vector2{12.0f * s.unit, 0}, 4);
    s.game.Step();
    // The glide must be under way here, or the press that follows would have nothing to stop.
    ASSERT_TRUE(s.drag->underInertia);
    s.input.Press(s.wall);
    s.game.Step();
    float x = s.RoomX();
    s.game.StepFrames(5);
    EXPECT_FLOAT_EQ(s.RoomX(), x) << "a press ends the glide at once";
    s.input.Release();
    s.game.Step();
}

TEST(DragScroll, MovingTheScreenToAnObjectEndsWithItUnderTheCamera) {
    Scrolling s;
    // Copy 1 is used because its teddy starts away from the camera, which gives the glide a
    // distance to cover.
    engine::GameObject* teddy = s.InCopy(1, "Teddy");
    s.drag->MoveScreenToObject(teddy, 0.5f, 0.0f);
    s.game.StepSeconds(0.7);
    EXPECT_NEAR(teddy->transform()->position().x, 0.0f, 1e-3);
    EXPECT_EQ(s.Room()->ActiveInstances().size(), 3u);

    // The shift is relative: the teddy stands at 0 after the first glide, so 2 more units bring it
    // to 2.
    s.drag->IncrementMouseDrag({2, 0, 0}, 0.2f);
    s.game.StepSeconds(0.4);
    EXPECT_NEAR(teddy->transform()->position().x, 2.0f, 1e-3);
}
