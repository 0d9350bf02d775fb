#pragma once
// Finds the graphics of its canvas under a screen point: those with raycastTarget set, not under a canvas
// group that stops ray casts, inside every mask above them, and whose rectangle holds the point (facing
// the camera, when ignoreReversedGraphics). Results come front to back. A graphic belongs to the nearest
// ray caster at or above it, so a nested canvas without its own ray caster is served by its parent's.
//   { "type": "GraphicRaycaster" }
#include "engine/ui/BaseRaycaster.h"

namespace engine::ui {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
    ENGINE_OBJECT(GraphicRaycaster, BaseRaycaster)
public:
    bool ignoreReversedGraphics = true;
    template <class V>
    void Fields(V& v) {
        v("ignoreReversedGraphics", ignoreReversedGraphics);
    }

    Canvas* canvas() const;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    Kind kind() const override;
    void Awake() override;
};

}  // namespace engine::ui
