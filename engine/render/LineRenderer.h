#pragma once
// Draws a line through `positions` (world space, or the object's local space when useWorldSpace is off) as a
// ribbon whose width and colour go from the start values to the end values along its length; textured with
// the material's main texture along the line when it has one.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
    ENGINE_OBJECT(LineRenderer, Renderer)
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    template <class V>
    void Fields(V& v) {
        v("positions", positions);
        v("useWorldSpace", useWorldSpace);
        v("loop", loop);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
    }

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
    Vector3 GetPosition(int i) const;
    void SetPosition(int i, Vector3 p);  // ignored (and logged) outside 0..positionCount-1
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }

    Bounds bounds() const override;
    void BuildDrawItem(const CameraView& view, DrawItem& item) override;

private:
    Vector3 WorldPoint(size_t i) const;
};

}  // namespace engine
