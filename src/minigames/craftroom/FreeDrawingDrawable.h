#pragma once
// A drawing surface: a finger draws strokes (ribbons of the current colour) under `trailParent`; undo and
// clear remove them. Every change made by the child raises the static OnDrawingChange, so a wall of
// surfaces can keep its copies equal by replaying the strokes with SetDrawing (which raises nothing).
//   { "type": "FreeDrawingDrawable", "trailRendererPrefab": "Minigames/CraftRoom/DrawingStroke",
//     "trailParent": "#5003", "trailRendererLayerDistance": -0.001, "audioBankName": "FreeDrawing", ... }
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "src/minigames/craftroom/TrailRendererWith2DCollider.h"

namespace nookery {

class FreeDrawingDrawable : public engine::Behaviour {
    ENGINE_OBJECT(FreeDrawingDrawable, engine::Behaviour)
public:
    // The surface, its index on its wall (-1 without one) and its strokes.
    using DrawingChangedEvent = engine::Event<FreeDrawingDrawable*, int, std::vector<engine::GameObject*>>;
    static DrawingChangedEvent& OnDrawingChange();

    float maxDrawAmount = 50;
    engine::Ref<TrailRendererWith2DCollider> trailRendererPrefab;
    engine::Ref<engine::Material> trailRendererMaterial;
    engine::Ref<engine::Transform> trailParent;
    float trailrendererOffset = 0;
    float trailRendererLayerDistance = 0;
    std::string audioBankName;
    std::string paintingSound, paintingEndSound, eraseSound, resetSound, selectPaintSound;
    template <class V>
    void Fields(V& v) {
        v("maxDrawAmount", maxDrawAmount);
        v("trailRendererPrefab", trailRendererPrefab);
        v("trailRendererMaterial", trailRendererMaterial);
        v("trailParent", trailParent);
        v("trailrendererOffset", trailrendererOffset);
        v("trailRendererLayerDistance", trailRendererLayerDistance);
        v("audioBankName", audioBankName);
        v("paintingSound", paintingSound);
        v("paintingEndSound", paintingEndSound);
        v("eraseSound", eraseSound);
        v("resetSound", resetSound);
        v("selectPaintSound", selectPaintSound);
    }

    // Run-time state.
    engine::Ref<TrailRendererWith2DCollider> currentTrailRenderer;
    std::vector<engine::Ref<engine::GameObject>> allTrails;  // ribbon objects, oldest first
    engine::Vector2 lastMousePosition;
    float totalMouseDistanceTraveled = 0;
    int numberOfTrailsCreated = 0;
    bool isPlayingSound = false;

    void AttemptDrawLine(engine::Vector3 mouseWorldPos);
    void HandleLiftMouse();
    void ClearAllTrails(bool playSounds, bool fireChangeEvent);
    void DeleteLastTrail(bool playSounds, bool fireChangeEvent);
    void ChangePaintColor(engine::Material* newColor);
    void SetDrawing(const std::vector<engine::GameObject*>& drawings);

    engine::Color CurrentColor() const;
    int NumTrails() const { return static_cast<int>(allTrails.size()); }
    bool Drawing() const { return currentTrailRenderer.get() != nullptr; }

protected:
    void Start() override;

private:
    void FireChangeEvent();
    void DeleteLast(bool playSounds);
};

}  // namespace nookery
