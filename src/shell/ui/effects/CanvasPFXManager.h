#pragma once
// The particle effects that reward play, drawn on the user-interface canvas: the sticker burst where a
// subtask was completed, the trail that flies from there to the tip of the task experience bar, and the
// burst under the tutorial's pointing hand. A child of the panel manager's canvas; the panel manager switches
// it on when it starts.
//   { "id": 80, "name": "CanvasPFX", "parent": 10, "active": false, "components": [
//       { "type": "RectTransform" },
//       { "type": "CanvasPFXManager", "TaskXPBarTip": "#91", "XPStickerBurstTransform": "#81",
//         "XPTrailTransform": "#82", "FTUClickPFXRT": "#83" } ] }
#include <functional>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/core/Singleton.h"

namespace nookery {

class CanvasPFXManager : public Singleton<CanvasPFXManager> {
    ENGINE_OBJECT(CanvasPFXManager, Singleton<CanvasPFXManager>)
public:
    static constexpr float kTrailHold = 1.0f;     // shown at the start before it flies
    static constexpr float kTrailTravel = 1.0f;   // the flight to the bar tip
    static constexpr float kTrailLinger = 2.0f;   // at the tip before it goes

    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::RectTransform> TaskXPBarTip;
    engine::Ref<engine::Transform> XPStickerBurstTransform;
    engine::Ref<engine::Transform> XPTrailTransform;
    engine::Ref<engine::ui::RectTransform> FTUClickPFXRT;
    template <class V>
    void Fields(V& v) {
        v("canvas", canvas);
        v("TaskXPBarTip", TaskXPBarTip);
        v("XPStickerBurstTransform", XPStickerBurstTransform);
        v("XPTrailTransform", XPTrailTransform);
        v("FTUClickPFXRT", FTUClickPFXRT);
    }

    engine::Ref<engine::ParticleSystem> XPStickerParticleSystem;
    engine::Ref<engine::ParticleSystem> XPTrailParticleSystem;
    engine::Ref<engine::ParticleSystem> FTUClickPFXParticleSystem;
    engine::Ref<engine::Camera> mainCamera;

    // The trail from a world point to the bar tip; `onComplete` runs when it has gone.
    engine::RoutineHandle InitXPTrail(engine::Vector3 worldPosition, std::function<void()> onComplete);
    // The sticker burst at a world point.
    engine::RoutineHandle InitXPBurst(engine::Vector3 worldPosition);
    // The tutorial click burst at a screen point.
    void PlayFTUPFX(engine::Vector2 screenPosition);

    void Awake() override;

private:
    engine::Routine XPTrailRoutine(engine::Vector3 worldPosition, std::function<void()> onComplete);
    engine::Routine XPBurstRoutine(engine::Vector3 worldPosition);
    engine::Camera* MainCamera();
    engine::Vector2 CanvasPointOf(engine::Vector3 worldPosition);
    engine::Vector2 BarTipCanvasPoint();
    void PlaceAt(engine::Transform* t, engine::Vector2 canvasPoint);
};

}  // namespace nookery
