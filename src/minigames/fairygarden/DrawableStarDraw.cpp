/*
 * Turns a held mouse button or finger into a stroke. Update calls Draw in each frame the button is
 * down while time runs, and Lift when it comes up. Draw makes the pen on the first such frame and
 * only moves it afterwards; Lift destroys the pen and its ribbon and lets the minigame answer.
 * hasDrawnInBox and soundPlaying carry what happened during the stroke from Draw to Lift.
 */
#include "src/minigames/fairygarden/DrawableStarDraw.h"

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFLog.h"
#include "src/minigames/fairygarden/StarDrawingMinigame.h"

namespace nookery {
ENGINE_REGISTER(DrawableStarDraw)

using Quillforge::QFAudioManager;
using engine::Vector2;
using engine::Vector3;

// The cast gives null when the running minigame is of another kind, so callers have to test the
// result.
StarDrawingMinigame* DrawableStarDraw::Game() const {
    if (starDrawingMinigame) return starDrawingMinigame.get();
    return dynamic_cast<StarDrawingMinigame*>(Minigame::IfAvailable());
}

void DrawableStarDraw::Update() {
    // At time scale 0 a held button draws nothing, yet its release still reaches Lift, so a stroke
    // begun before the pause is ended.
    if (engine::Input::GetMouseButton(0) && engine::Time::timeScale() != 0)
        Draw(engine::Input::mousePosition());
    else if (engine::Input::GetMouseButtonUp(0))
        Lift();
}

void DrawableStarDraw::Draw(Vector2 screen) {
    StarDrawingMinigame* game = Game();
    engine::Camera* camera = game && game->MinigameCamera() ? game->MinigameCamera() : engine::Camera::main();
    if (!camera) return;
    Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    if (!currentTrailRenderer) {
        if (!trailRendererPrefab) {
            Quillforge::QFLog::LogError(gameObject()->name + ": trailRendererPrefab is not set, so no stroke is drawn");
            return;
        }
        auto* pen = engine::Instantiate(trailRendererPrefab.get(), Vector3{p.x, p.y, kPenZ}, engine::Quaternion::identity());
        pen->BeginAtPen();  // clones are placed after their set-up has run
        currentTrailRenderer = pen;
        pen->transform()->SetParent(game ? game->TrailParent() : nullptr, true);
        allTrails.push_back(pen->gameObject());
        // The ribbon is an object of its own, so it is listed beside the pen; destroying the pen
        // alone would leave it behind.
        if (pen->trail) {
            allTrails.push_back(pen->trail.get());
            pen->trail->transform()->SetParent(pen->transform()->parent(), true);
        }
    }
    currentTrailRenderer->transform()->SetPosition({p.x, p.y, kPenZ});
    lastMousePosition = {p.x, p.y};
    if (fingerPosBox) {
        engine::Transform* box = fingerPosBox->transform();
        // The box follows in x and y but keeps its own z, which decides what it can touch.
        box->SetPosition({p.x, p.y, box->position().z});
    }
    // The flag is set even when no loop sound is named, so Lift still plays the end sound.
    if (!soundPlaying && game) {
        if (!game->drawingLoopSound.empty()) QFAudioManager::Play(game->drawingLoopSound, game->audioBankName, true);
        soundPlaying = true;
    }
    // Once set, this holds until Lift, even if the finger leaves the box again.
    if (fingerPosBox && drawBox && fingerPosBox->bounds().Intersects(drawBox->bounds())) hasDrawnInBox = true;
}

void DrawableStarDraw::Lift() {
    currentTrailRenderer = nullptr;
    lastMousePosition = {};
    ClearTrails();
    if (StarDrawingMinigame* game = Game(); hasDrawnInBox && game) game->ShowWrongOverlay();
    hasDrawnInBox = false;
    if (soundPlaying) {
        if (StarDrawingMinigame* game = Game(); game && !game->drawingEndSound.empty())
            QFAudioManager::Play(game->drawingEndSound, game->audioBankName);
        soundPlaying = false;
    }
}

void DrawableStarDraw::ClearTrails() {
    for (const auto& t : allTrails)
        if (t) engine::Destroy(t.get());
    allTrails.clear();
    currentTrailRenderer = nullptr;
}

}  // namespace nookery
