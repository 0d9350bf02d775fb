/*
 * Builds the frame of walls from the world rectangle the camera sees at z = 0. Start looks for a
 * camera in the running minigame, then by tag, and fits the walls once. They don't follow later
 * camera or screen changes; FitWalls has to be called again for that.
 */
#include "src/minigames/playroom/BallWallBoundaries.h"

#include "engine/app/Screen.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFLog.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {
ENGINE_REGISTER(BallWallBoundaries)

void BallWallBoundaries::Start() {
    engine::Camera* camera = nullptr;
    if (Minigame* minigame = Minigame::Instance()) camera = minigame->MinigameCamera();
    if (!camera)
        if (engine::GameObject* tagged = engine::GameObject::FindWithTag("MinigameCamera"))
            camera = tagged->GetComponent<engine::Camera>();
    if (!camera) {
        Quillforge::QFLog::LogError(gameObject()->name + ": no minigame camera; the walls stay where the scene put them");
        return;
    }
    FitWalls(camera);
}

void BallWallBoundaries::FitWalls(engine::Camera* camera) {
    minigameCamera = camera;
    cameraPos = camera->transform()->position();
    screenSize = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    // The distance from the camera to the plane z = 0: a camera at z = -10 gives 10. zPosition
    // places the walls but has no part in this measurement.
    float depth = -cameraPos.z;
    engine::Vector3 low = camera->ScreenToWorldPoint({0, 0, depth});
    engine::Vector3 high = camera->ScreenToWorldPoint({screenSize.x, screenSize.y, depth});
    float h = (high.x - low.x) / 2, v = (high.y - low.y) / 2, c = colDepth;
    auto place = [&](engine::Ref<engine::Transform>& wall, engine::Vector3 scale, engine::Vector3 at) {
        if (!wall) return;
        wall->SetLocalScale(scale);
        wall->SetPosition(at);
    };
    // The centre sits half a thickness outside the edge, so the inner face meets it: with h = 8
    // and c = 4 the centre is 10 from the camera and the face 8. The height of 6 * v is three
    // times the view, to hold high balls too.
    place(rightCollider, {c, 6 * v, c}, {cameraPos.x + h + c / 2, cameraPos.y, zPosition});
    place(leftCollider, {c, 6 * v, c}, {cameraPos.x - h - c / 2, cameraPos.y, zPosition});
    // With v = 5 and c = 4 the centre is 10.5 above the camera and the underside 8.5, which is 3.5
    // above the visible top.
    place(topCollider, {2 * h, c, c}, {cameraPos.x, cameraPos.y + (v + c / 2) * 1.5f, zPosition});
    place(bottomCollider, {2 * h, c, c}, {cameraPos.x, cameraPos.y - v, zPosition});
}

}  // namespace nookery
