/*
 * Places and times particle effects on a canvas. World and screen points are first turned into
 * canvas points, and PlaceAt turns those into positions under the canvas. The trail and the burst
 * each run as a routine that places an object, switches it on, waits and switches it off, while
 * the tutorial click restarts its particle system directly. Awake has to run before these calls,
 * since it settles the canvas they all measure against.
 */
#include "src/shell/ui/effects/CanvasPFXManager.h"

#include "engine/app/Time.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransformUtility.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/ui/effects/CanvasPoints.h"

namespace nookery {

ENGINE_REGISTER(CanvasPFXManager)

void CanvasPFXManager::Awake() {
    Singleton<CanvasPFXManager>::Awake();
    // A canvas assigned in the scene file wins; the search upwards is only the fallback.
    if (!canvas) canvas = GetComponentInParent<engine::ui::Canvas>(true);
    if (engine::Transform* t = XPStickerBurstTransform.get()) {
        XPStickerParticleSystem = t->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
        // Kept off until XPBurstRoutine has placed it, so the effect is not seen at its authored
        // position.
        t->gameObject()->SetActive(false);
    }
    if (engine::Transform* t = XPTrailTransform.get()) {
        XPTrailParticleSystem = t->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
        t->gameObject()->SetActive(false);
    }
}

engine::Camera* CanvasPFXManager::MainCamera() {
    // Looked up on first use, and again whenever the reference is found empty.
    if (!mainCamera) mainCamera = engine::Camera::main();
    return mainCamera.get();
}

engine::Vector2 CanvasPFXManager::CanvasPointOf(engine::Vector3 worldPosition) {
    return CanvasPoints::WorldPositionToCanvasPoint(MainCamera(), canvas.get(), worldPosition);
}

// The tip's x and y are taken as a pixel position, snapped to the pixel grid and then expressed in
// the canvas's own units, so they can be blended with the trail's start. Without a tip or canvas
// the result is (0, 0), the canvas's local origin.
engine::Vector2 CanvasPFXManager::BarTipCanvasPoint() {
    engine::ui::RectTransform* tip = TaskXPBarTip.get();
    engine::ui::Canvas* c = canvas.get();
    if (!tip || !c) return {};
    engine::Vector2 adjusted = engine::ui::RectTransformUtility::PixelAdjustPoint(
        {tip->position().x, tip->position().y}, tip, c);
    engine::Vector3 local = c->transform()->InverseTransformPoint({adjusted.x, adjusted.y, tip->position().z});
    return {local.x, local.y};
}

// Depth stays that of the object itself; only x and y come from the canvas point. A null object is
// ignored, so callers pass a reference's content unchecked.
void CanvasPFXManager::PlaceAt(engine::Transform* t, engine::Vector2 canvasPoint) {
    if (!t) return;
    engine::Vector3 p = CanvasPoints::CanvasPointToWorld(canvas.get(), canvasPoint);
    p.z = t->position().z;
    t->SetPosition(p);
}

engine::RoutineHandle CanvasPFXManager::InitXPTrail(engine::Vector3 worldPosition, std::function<void()> onComplete) {
    return StartRoutine(XPTrailRoutine(worldPosition, std::move(onComplete)));
}

// The arguments are taken by value because the routine outlives the call that started it. With the
// present constants it lasts about 1 + 1 + 2 = 4 seconds before the callback, and it keeps that
// timing even when no trail object is set.
engine::Routine CanvasPFXManager::XPTrailRoutine(engine::Vector3 worldPosition, std::function<void()> onComplete) {
    engine::Vector2 start = CanvasPointOf(worldPosition);
    engine::Transform* trail = XPTrailTransform.get();
    // Placed before it is switched on, so no frame shows it at the end of the previous flight.
    PlaceAt(trail, start);
    if (trail) trail->gameObject()->SetActive(true);
    Quillforge::QFAudioManager::Play("SuccessFanfareJumpinJacks", "Generic_SFX", false, 1.0f, 0.1f);
    co_await engine::Seconds{kTrailHold};
    // The bar may move while the trail flies (its panel animating in), so the target is read every frame.
    float t = 0;
    while (t < kTrailTravel) {
        engine::Vector2 target = BarTipCanvasPoint();
        // Straight-line blend: from (100, 0) to (300, 400) at t = 0.25 the trail stands at (150,
        // 100). The start is fixed, so a target that moves bends the path.
        PlaceAt(XPTrailTransform.get(), start + (target - start) * engine::Mathf::Clamp01(t / kTrailTravel));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    co_await engine::Seconds{kTrailLinger};
    if (engine::Transform* tr = XPTrailTransform.get()) tr->gameObject()->SetActive(false);
    // Runs after the trail is hidden; an empty function is allowed.
    if (onComplete) onComplete();
}

engine::RoutineHandle CanvasPFXManager::InitXPBurst(engine::Vector3 worldPosition) {
    return StartRoutine(XPBurstRoutine(worldPosition));
}

engine::Routine CanvasPFXManager::XPBurstRoutine(engine::Vector3 worldPosition) {
    engine::Transform* burst = XPStickerBurstTransform.get();
    if (!burst) co_return;
    PlaceAt(burst, CanvasPointOf(worldPosition));
    burst->gameObject()->SetActive(true);
    // The particle system's own duration decides how long the object stays on; without one the
    // wait is 0 seconds.
    float duration = XPStickerParticleSystem ? XPStickerParticleSystem->main.duration : 0.0f;
    co_await engine::Seconds{duration};
    if (engine::Transform* b = XPStickerBurstTransform.get()) b->gameObject()->SetActive(false);
}

void CanvasPFXManager::PlayFTUPFX(engine::Vector2 screenPosition) {
    engine::ui::RectTransform* rt = FTUClickPFXRT.get();
    if (!rt) return;
    if (!FTUClickPFXParticleSystem) FTUClickPFXParticleSystem = rt->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    PlaceAt(rt, CanvasPoints::ScreenPointToCanvasPoint(canvas.get(), screenPosition));
    if (engine::ParticleSystem* ps = FTUClickPFXParticleSystem.get()) {
        // Clearing first makes a quick second tap restart the burst at the new place instead of
        // leaving old particles there.
        ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->Play(true);
    }
}

}  // namespace nookery
