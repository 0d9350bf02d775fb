// The minigame camera on screens of other shapes than the 16:9 the games are laid out for: the feeding game
// entered from the kitchen's badge.
#include <gtest/gtest.h>

#include <string>

#include "MinigameTestUtil.h"
#include "engine/app/Screen.h"
#include "src/minigames/kitchen/FeedBunnoBlender.h"
#include "src/minigames/kitchen/FeedBunnoFood.h"

using namespace nookery;
using minigametest::House;

namespace {

constexpr float kDesignHalfHeight = 5;  // the minigame scenes' orthographic size
constexpr float kDesignHalfWidth = kDesignHalfHeight * 16 / 9;

engine::Vector2 ScreenInGame(engine::Vector3 world) {
    engine::Vector3 s = Minigame::Instance()->MinigameCamera()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

struct ScreenShape {
    int width, height;
    bool widened;         // narrower than 16:9
    bool enterAt = true;  // the room is entered at this size, or at 1280x720 and the window resized in the game
};

}  // namespace

TEST(MinigameCameraFit, TheWholeDesignAreaIsOnScreenAndTheGameStillPlays) {
    // The kitchen's own framing leaves the feeding badge off a square screen: that one is reached by resizing.
    for (ScreenShape shape : {ScreenShape{1024, 768, true}, ScreenShape{1000, 1000, true, false},
                              ScreenShape{1280, 720, false}, ScreenShape{2560, 1080, false}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        int enterWidth = shape.enterAt ? shape.width : 1280, enterHeight = shape.enterAt ? shape.height : 720;
        engine::Screen::SetSize(enterWidth, enterHeight);
        House h("Kitchen");
        engine::Screen::SetSize(enterWidth, enterHeight);
        ASSERT_TRUE(h.Enter("Trigger_FeedBunno", "FeedBunno"));
        engine::Screen::SetSize(shape.width, shape.height);
        h.game.StepSeconds(1.5);  // past the entry's unfade
        engine::Camera* camera = Minigame::Instance()->MinigameCamera();
        ASSERT_NE(camera, nullptr);
        if (!shape.widened) {
            EXPECT_EQ(camera->orthographicSize, kDesignHalfHeight) << "16:9 and wider keep the scene's framing";
        }
        for (float x : {-kDesignHalfWidth, kDesignHalfWidth})
            for (float y : {-kDesignHalfHeight, kDesignHalfHeight}) {
                engine::Vector2 s = ScreenInGame({x, y, 0});
                EXPECT_TRUE(s.x >= -0.5f && s.x <= shape.width + 0.5f && s.y >= -0.5f && s.y <= shape.height + 0.5f)
                    << "design corner " << x << ", " << y << " at " << s.x << ", " << s.y;
            }
        // No more widened than needed: the design width fills the screen's width.
        if (shape.widened) {
            EXPECT_NEAR(ScreenInGame({-kDesignHalfWidth, 0, 0}).x, 0, 1);
        }

        auto* blender = engine::FindObjectOfType<FeedBunnoBlender>();
        ASSERT_NE(blender, nullptr);
        FeedBunnoFood* food = blender->foodItems[0].get();
        h.input.Drag(ScreenInGame(food->transform()->position()), ScreenInGame(blender->transform()->position()), 20);
        h.game.StepFrames(2);
        EXPECT_EQ(blender->numberOfBlendedFoods, 1) << "a food dragged onto the blender goes in";
    }
    engine::Screen::SetSize(1280, 720);
}

TEST(MinigameCameraFit, FollowsTheWindowAsItIsResized) {
    House h("Kitchen");
    ASSERT_TRUE(h.Enter("Trigger_FeedBunno", "FeedBunno"));
    engine::Camera* camera = Minigame::Instance()->MinigameCamera();
    ASSERT_EQ(camera->orthographicSize, kDesignHalfHeight);
    engine::Screen::SetSize(1024, 768);
    h.game.StepFrames(1);
    EXPECT_NEAR(camera->orthographicSize, kDesignHalfWidth * 768 / 1024, 1e-4f);
    engine::Screen::SetSize(1280, 720);
    h.game.StepFrames(1);
    EXPECT_EQ(camera->orthographicSize, kDesignHalfHeight) << "back to the scene's own framing";
}
