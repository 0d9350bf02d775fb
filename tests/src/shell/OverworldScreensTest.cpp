// The overworld on screens of every shape from a tall phone to an ultra-wide one: every door lift is
// whole on screen and the one a finger lands on, a tap opens the far fairy-garden door, and the screen's
// edges show scenery rather than the empty clear colour.
#include <gtest/gtest.h>

#include <string>

#include "HouseTestUtil.h"
#include "engine/app/Screen.h"
#include "engine/art/Image.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "src/shell/lifts/ElevatorEvent.h"

using namespace nookery;

namespace {

struct ScreenShape {
    const char* name;
    int width, height;
};

// The overworld as a switch from a room leaves it: the managers and the interface first, on a July day.
struct Overworld {
    Overworld() : game(housetest::WithHooks()) {
        engine::Clock::SetFixed(engine::Clock::FromLocal({2026, 7, 14, 12, 0, 0}));
        game.LoadSceneFromText("Main", R"({"objects": [{"name": "Managers", "components": [
            {"type": "RoomManager", "currentRoom": "Overworld"}, {"type": "UnlockContentTaskManager"}]},
            {"prefab": "UI/UICanvas"}]})");
        game.Step();
        game.LoadScene("Overworld");
        game.StepFrames(60);
    }
    ~Overworld() { engine::Clock::SetFixed(std::nullopt); }
    engine::testing::Game game;
    engine::InputSimulator input;
};

}  // namespace

TEST(OverworldScreens, EveryDoorIsOnScreenAndTheSceneryFillsIt) {
    const ScreenShape shapes[] = {
        {"4:3", 1024, 768}, {"16:9", 1280, 720}, {"21:9", 2520, 1080}, {"9:16", 720, 1280}};
    for (const ScreenShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        engine::Screen::SetSize(shape.width, shape.height);
        Overworld v;
        ASSERT_TRUE(engine::RenderService::Get().UseSoftwareBackend());
        v.game.Step();
        engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);

        auto doors = v.game.FindAll<ElevatorEvent>();
        ASSERT_EQ(doors.size(), 7u);
        ElevatorEvent* fairy = nullptr;
        for (ElevatorEvent* door : doors) {
            SCOPED_TRACE(door->gameObject()->name);
            auto* collider = door->GetComponent<engine::Collider>();
            ASSERT_NE(collider, nullptr);
            engine::Bounds b = collider->bounds();
            for (engine::Vector3 corner : {b.min(), b.max()}) {
                engine::Vector3 s = cam->WorldToScreenPoint({corner.x, corner.y, 0});
                EXPECT_GE(s.x, 0);
                EXPECT_LE(s.x, shape.width);
                EXPECT_GE(s.y, 0);
                EXPECT_LE(s.y, shape.height);
            }
            // A finger on the door's middle reaches it: the ray from the camera hits its collider.
            engine::Vector3 mid = cam->WorldToScreenPoint(b.center);
            engine::Ray ray = cam->ScreenPointToRay(mid);
            bool hit = false;
            for (auto& h : engine::Physics::RaycastAll(ray.origin, ray.direction, 500.0f)) hit = hit || h.collider == collider;
            EXPECT_TRUE(hit);
            if (door->RoomToMoveTo() == RoomNames::FairyGarden) fairy = door;
        }
        ASSERT_NE(fairy, nullptr);

        // The clear colour is made loud, so any pixel of it at the screen's edges means no scenery there.
        cam->backgroundColor = engine::Color{1, 0, 1, 1};
        engine::Image shot = engine::RenderService::Get().RenderToImage();
        ASSERT_EQ(shot.width(), shape.width);
        int empty = 0;
        auto check = [&](int x, int y) {
            engine::Color32 c = shot.GetPixel(x, y);
            if (c.r > 240 && c.g < 20 && c.b > 240) ++empty;
        };
        for (int x = 0; x < shape.width; x += 7) {
            check(x, 0);
            check(x, shape.height - 1);
        }
        for (int y = 0; y < shape.height; y += 7) {
            check(0, y);
            check(shape.width - 1, y);
        }
        EXPECT_EQ(empty, 0) << "edge pixels showing the clear colour";

        engine::Vector3 at = cam->WorldToScreenPoint(fairy->GetComponent<engine::Collider>()->bounds().center);
        v.input.Tap({at.x, at.y});
        auto* renderer = fairy->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer->sprite, nullptr);
        EXPECT_EQ(renderer->sprite->name(), "Overworld_DoorLift_FairyGarden_Open") << "the far door opens at a tap";
    }
}
