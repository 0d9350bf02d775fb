#pragma once
// The ring that fills under the finger while a long tap builds up: the touch dispatcher starts it with the
// long-tap time and stops it when the press is cancelled. Full, it flashes its completion effect and fades
// out over 0.5 s. Starting or stopping the ring touches only the ring's own tweens.
//   { "type": "CursorIconUIManager", "longTapCursorRadialHolder": "#70", "longTapCursorRadial": "#71/Image",
//     "longTapCompletionPFX": "#72/ParticleSystem" }
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "src/core/Singleton.h"

namespace nookery {

class CursorIconUIManager : public Singleton<CursorIconUIManager> {
    ENGINE_OBJECT(CursorIconUIManager, Singleton<CursorIconUIManager>)
public:
    static constexpr float kFadeTime = 0.5f;

    engine::Ref<engine::GameObject> longTapCursorRadialHolder;  // follows the pointer
    engine::Ref<engine::ui::Image> longTapCursorRadial;         // radially filled
    engine::Ref<engine::ParticleSystem> longTapCompletionPFX;
    template <class V>
    void Fields(V& v) {
        v("longTapCursorRadialHolder", longTapCursorRadialHolder);
        v("longTapCursorRadial", longTapCursorRadial);
        v("longTapCompletionPFX", longTapCompletionPFX);
    }

    engine::RoutineHandle longTapCursorRoutine;  // the fill routine (kept after it finished, until a stop)
    engine::Color longtapImageOriginalColor;
    engine::Color longtapImageFadeColor{255, 255, 255, 0};  // on the 0-to-1 scale
    engine::Ref<engine::Camera> mainCamera;

    void StartLongTapCursorRadial(float radialTime);
    void StopLongTapCursorRadial();

    void Awake() override;

private:
    engine::Routine FillRoutine(float radialTime);
    void StopRingTweens();
    engine::Camera* MainCamera();
    engine::Tween fade_;
};

}  // namespace nookery
