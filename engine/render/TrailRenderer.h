#pragma once
// Draws a trail behind its moving object: while `emitting`, a point is added each frame the object has moved
// at least `minVertexDistance`; points older than `time` seconds (scaled time) go. Width and colour run from
// the start values at the object to the end values at the oldest end.
#include <deque>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
    ENGINE_OBJECT(TrailRenderer, Renderer)
public:
    float time = 5;
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
        v("minVertexDistance", minVertexDistance);
        v("emitting", emitting);
    }

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int i) const;  // oldest first

    void OnEnable() override;
    void LateUpdate() override;
    Bounds bounds() const override;
    void BuildDrawItem(const CameraView& view, DrawItem& item) override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    void Trim();
    std::deque<Point> points_;
};

}  // namespace engine
