#pragma once
// The tracing finger: while the finger is down a glowing stroke follows it; when it lifts the stroke
// vanishes and, if the finger was inside the drawing area, the minigame checks for a wrong try.
// `drawBox` and `fingerPosBox` must not touch the checkpoints (keep them at another depth), or every
// checkpoint would be marked as soon as a picture appears.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "src/minigames/craftroom/TrailRendererWith2DCollider.h"

namespace nookery {

class StarDrawingMinigame;

class DrawableStarDraw : public engine::Behaviour {
    ENGINE_OBJECT(DrawableStarDraw, engine::Behaviour)
public:
    static constexpr float kPenZ = -7.0f;

    engine::Ref<TrailRendererWith2DCollider> trailRendererPrefab;
    engine::Ref<engine::BoxCollider> drawBox;
    engine::Ref<engine::BoxCollider> fingerPosBox;
    engine::Ref<StarDrawingMinigame> starDrawingMinigame;
    float maxDrawAmount = 50;
    template <class V>
    void Fields(V& v) {
        v("trailRendererPrefab", trailRendererPrefab);
        v("drawBox", drawBox);
        v("fingerPosBox", fingerPosBox);
        v("starDrawingMinigame", starDrawingMinigame);
        v("maxDrawAmount", maxDrawAmount);
    }

    // Run-time state.
    engine::Ref<TrailRendererWith2DCollider> currentTrailRenderer;
    std::vector<engine::Ref<engine::GameObject>> allTrails;  // pens and ribbons
    engine::Vector2 lastMousePosition;
    bool hasDrawnInBox = false;
    bool soundPlaying = false;

    // Destroys every stroke drawn.
    void ClearTrails();

protected:
    void Update() override;

private:
    // The minigame set in the scene, else the running one.
    StarDrawingMinigame* Game() const;
    void Draw(engine::Vector2 screen);
    void Lift();
};

}  // namespace nookery
