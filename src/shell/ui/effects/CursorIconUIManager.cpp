/*
 * Fills a ring at the pointer over a given time, then plays a completion effect and fades the ring
 * out. A routine does the filling and a tween the fading, so a restart has to end both before the
 * ring is reused. Stopping empties the ring and drops the routine's handle.
 */
#include "src/shell/ui/effects/CursorIconUIManager.h"

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/ui/effects/CanvasPoints.h"

namespace nookery {

ENGINE_REGISTER(CursorIconUIManager)

void CursorIconUIManager::Awake() {
    Singleton<CursorIconUIManager>::Awake();
    if (engine::ui::Image* img = longTapCursorRadial.get()) {
        img->SetFillAmount(0);
        img->gameObject()->SetActive(true);
        // Saved before any fade has altered it; each start restores this colour.
        longtapImageOriginalColor = img->color;
    }
    longtapImageFadeColor = engine::Color{255, 255, 255, 0};
}

engine::Camera* CursorIconUIManager::MainCamera() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    return mainCamera.get();
}

void CursorIconUIManager::StopRingTweens() {
    // Only the ring's own fade: the tapped object's effect, room glides and panel animations run on.
    fade_.Kill();
    if (engine::ui::Image* img = longTapCursorRadial.get()) engine::Tween::KillTweensOf(img);
}

void CursorIconUIManager::StartLongTapCursorRadial(float radialTime) {
    // The old fade must end first, or its next step would overwrite the colour restored below.
    StopRingTweens();
    if (engine::ui::Image* img = longTapCursorRadial.get()) {
        img->color = longtapImageOriginalColor;
        img->SetFillAmount(0);
    }
    // Two fill routines at once would both write the fill amount and the holder's position.
    if (longTapCursorRoutine.IsRunning()) StopRoutine(longTapCursorRoutine);
    longTapCursorRoutine = StartRoutine(FillRoutine(radialTime));
}

void CursorIconUIManager::StopLongTapCursorRadial() {
    // An empty handle means nothing was started since the last stop. A fade under way is not
    // killed here, but a fill of 0 leaves nothing of the ring to see.
    if (!longTapCursorRoutine) return;
    if (engine::ui::Image* img = longTapCursorRadial.get()) img->SetFillAmount(0);
    StopRoutine(longTapCursorRoutine);
    longTapCursorRoutine = {};
}

engine::Routine CursorIconUIManager::FillRoutine(float radialTime) {
    engine::ui::Canvas* canvas = longTapCursorRadial ? longTapCursorRadial->canvas() : nullptr;
    float n = 0;
    // The test includes 1 so that a full ring can be drawn. With a time of 0.5 s and frames of
    // 0.125 s, n runs 0, 0.25, 0.5, 0.75, 1, and 1.25 ends the loop.
    while (n <= 1) {
        if (engine::GameObject* holder = longTapCursorRadialHolder.get()) {
            engine::Vector2 local = CanvasPoints::ScreenPointToCanvasPoint(canvas, engine::Input::mousePosition());
            engine::Vector3 p = CanvasPoints::CanvasPointToWorld(canvas, local);
            // Only x and y follow the pointer; the holder keeps its depth.
            p.z = holder->transform()->position().z;
            holder->transform()->SetPosition(p);
        }
        if (engine::ui::Image* img = longTapCursorRadial.get()) img->SetFillAmount(n);
        // A zero or negative time fills at once.
        n += radialTime > 0 ? engine::Time::deltaTime() / radialTime : 2.0f;
        co_await engine::NextFrame{};
    }
    engine::ui::Image* img = longTapCursorRadial.get();
    if (engine::ParticleSystem* pfx = longTapCompletionPFX.get(); pfx && img) {
        engine::Vector3 at = img->transform()->position();
        engine::Camera* cam = MainCamera();
        // The effect is put at the camera's z with the sign turned: a camera at z -10 gives z 10.
        // Without a camera it keeps the ring's depth.
        at.z = cam ? -cam->transform()->position().z : at.z;
        pfx->transform()->SetPosition(at);
    }
    if (img) {
        img->SetFillAmount(1);
        // The target's 255 channels are reached (clamped) within the first frames; the alpha falls evenly.
        engine::Ref<engine::ui::Image> ring(img);
        // The tween's functions hold a reference and test it on each call, since the fade runs on
        // after this routine has ended and the image may be gone by then.
        fade_ = engine::Tween::To<engine::Color>(
                    img, [ring] { return ring ? ring->color : engine::Color{}; },
                    [ring](engine::Color c) {
                        if (ring)
                            ring->color = {engine::Mathf::Clamp01(c.r), engine::Mathf::Clamp01(c.g),
                                           engine::Mathf::Clamp01(c.b), engine::Mathf::Clamp01(c.a)};
                    },
                    longtapImageFadeColor, kFadeTime)
                    .SetEase(engine::Ease::Linear);
    }
    if (engine::ParticleSystem* pfx = longTapCompletionPFX.get()) pfx->Play();
}

}  // namespace nookery
