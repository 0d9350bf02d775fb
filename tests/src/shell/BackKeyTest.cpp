// The device back key (Escape) in the shipped house, pressed by a hurried finger.
#include <gtest/gtest.h>

#include "HouseTestUtil.h"
#include "engine/app/Application.h"
#include "engine/input/KeyCode.h"

using engine::KeyCode;
using engine::SceneManager;

TEST(BackKey, TwoQuickPressesInARoomLeaveForTheOverworldButDoNotQuit) {
    for (int gapFrames : {1, 6, 20}) {
        SCOPED_TRACE(gapFrames);
        housetest::Visit house("Kitchen");
        SceneManager::SetBuildList({"Main", "Overworld", "Rooms/Kitchen"});  // as the game lists them
        house.input.PressKey(KeyCode::Escape);
        house.input.Step(gapFrames);
        house.input.PressKey(KeyCode::Escape);
        house.game.StepFrames(10);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Overworld");
        EXPECT_FALSE(engine::Application::quitRequested());

        // Once the overworld has been on screen half a second, the back key quits there.
        house.game.StepSeconds(0.5);
        house.input.PressKey(KeyCode::Escape);
        house.game.Step();
        EXPECT_TRUE(engine::Application::quitRequested());
    }
}
