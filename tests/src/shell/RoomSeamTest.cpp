// The copies of a room side by side on the software renderer: wherever the room is scrolled to, neighbouring
// copies meet exactly, so the camera's clear colour never shows between them as a dark column.
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/testing/Game.h"
#include "src/shell/rooms/Room.h"

using namespace engine;

TEST(RoomSeam, NeighbouringCopiesMeetAtEveryScrollPosition) {
    Log::SetConsoleEnabled(false);
    engine::testing::Game game;
    Screen::SetSize(2520, 1080);
    ASSERT_TRUE(RenderService::Get().UseSoftwareBackend());
    game.LoadScene("Kitchen");
    game.StepFrames(5);
    auto* room = game.Find<nookery::Room>();
    ASSERT_NE(room, nullptr);
    ASSERT_GE(room->ActiveInstances().size(), 3u);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Color32 clear{255, 0, 255, 255};
    cam->backgroundColor = Color(1, 0, 1, 1);
    RenderService::Get().background = Color(1, 0, 1, 1);
    Vector3 start = room->transform()->position();
    int badPositions = 0;
    for (int step = 0; step < 24; ++step) {
        // Scrolled by uneven amounts, so the copies' edges land on every part of a pixel.
        room->transform()->SetPosition(start + Vector3{step * 0.1234f - 1.5f, 0, 0});
        room->OnMoveRoom();
        game.Step();
        Image img = RenderService::Get().RenderToImage();
        int shown = 0;
        // The outermost rows are left out: the scene's view is a fraction of a pixel taller than its art.
        for (int y = 1; y + 1 < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.GetPixel(x, y) == clear) ++shown;
        if (shown > 0) {
            ++badPositions;
            ADD_FAILURE() << "scroll step " << step << ": " << shown << " pixels of the clear colour show";
        }
    }
    EXPECT_EQ(badPositions, 0);
}
