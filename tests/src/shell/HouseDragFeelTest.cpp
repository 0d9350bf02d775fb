// How scrolling a shipped room feels under a finger: a slow drag moves the room every frame with the
// finger, and a quick swipe is followed and glides on after the finger lifts.
#include <gtest/gtest.h>

#include <cmath>

#include "HouseTestUtil.h"

using housetest::Visit;

namespace {

float RoomX(Visit& v) { return v.Room()->transform()->position().x; }

}  // namespace

TEST(HouseDragFeel, ASlowDragFollowsTheFingerEveryFrameAndAQuickSwipeGlides) {
    for (const std::string& room : housetest::ShippedRooms()) {
        SCOPED_TRACE(room);
        Visit v(room);
        const float unitsPerPixel = 1.0f / (Visit::ScreenOf({1, 0, 0}).x - Visit::ScreenOf({0, 0, 0}).x);

        // Slow: 4 px a frame for a second, across the bare wall.
        const float wallY = Visit::ScreenOf({0, 2, 0}).y;
        engine::Vector2 finger = Visit::ScreenOf({-5, 2, 0});
        v.input.Press(finger);
        v.game.Step();
        float start = RoomX(v), last = start, biggest = 0;
        int moved = 0;
        for (int i = 0; i < 60; ++i) {
            finger.x += 4;
            v.input.MoveTo(finger);
            v.game.Step();
            float x = RoomX(v);
            if (std::fabs(x - last) > 1e-4f) ++moved;
            biggest = std::max(biggest, std::fabs(x - last));
            last = x;
        }
        EXPECT_GE(moved, 55) << "the room moves with the finger, not now and then";
        EXPECT_LT(biggest, 0.2f) << "no jumps";
        EXPECT_NEAR(last - start, 240 * unitsPerPixel, 0.2f) << "the room stays under the finger";
        v.input.Release();
        v.game.StepFrames(90);

        // Quick: 350 px a frame (more than five units) for three frames, then the finger lifts.
        finger = {100, wallY};
        v.input.Press(finger);
        v.game.Step();
        float before = RoomX(v);
        for (int i = 0; i < 3; ++i) {
            finger.x += 350;
            v.input.MoveTo(finger);
            v.game.Step();
        }
        float lifted = RoomX(v);
        EXPECT_GT(lifted - before, 8.0f) << "the swipe is followed";
        v.input.Release();
        v.game.StepFrames(10);
        float gliding = RoomX(v);
        EXPECT_GT(gliding - lifted, 2.0f) << "and glides on";
        v.game.StepFrames(120);
        float rest = RoomX(v);
        v.game.StepFrames(10);
        EXPECT_FLOAT_EQ(RoomX(v), rest) << "then stops";
    }
}
