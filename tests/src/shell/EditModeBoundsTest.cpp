// While decorating, the room may only be scrolled as far as the decorating area of the copy on screen goes.
#include <gtest/gtest.h>

#include "HouseTestUtil.h"
#include "src/decorating/MetagameArea.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/rooms/Drag.h"

using engine::Vector3;

TEST(EditModeBounds, TheScreenIsPulledBackInsideTheDecoratingAreaOfTheCopyOnScreen) {
    // The edges are measured half a unit behind the room's plane, as the pull measures them; under the
    // perspective camera that puts them up to a hundredth of the screen off.
    const float kSlack = 0.02f;
    for (float shift : {4.0f, -4.0f, 0.2f}) {
        SCOPED_TRACE(shift);
        housetest::Visit house("Kitchen");
        nookery::Room* room = house.Room();
        room->transform()->SetPosition(room->transform()->position() + Vector3{shift, 0, 0});
        room->OnMoveRoom();
        nookery::InputHandler::Instance()->GetDrag()->KeepScreenWithinEditModeBounds();

        engine::Camera* cam = engine::Camera::main();
        nookery::RoomIndex middle = nookery::RoomManager::Instance()->GetRoomInstanceClosestToMiddleOfScreen();
        ASSERT_TRUE(middle.instance && middle.instance->metagameArea);
        nookery::MetagameArea* area = middle.instance->metagameArea.get();
        float left = cam->WorldToViewportPoint({area->GetLeftMostAllowedScreenPosition(), 0.5f, 0.5f}).x;
        float right = cam->WorldToViewportPoint({area->GetRightMostAllowedScreenPosition(), 0.5f, 0.5f}).x;
        if (right - left >= 1) {
            EXPECT_LE(left, kSlack) << "no empty strip at the left";
            EXPECT_GE(right, 1 - kSlack) << "nor at the right";
        } else {
            EXPECT_NEAR((left + right) / 2, 0.5f, kSlack) << "an area narrower than the screen is centred";
        }
    }
}
