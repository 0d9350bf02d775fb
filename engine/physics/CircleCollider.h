#pragma once
// A disc of `radius` around the offset (scaled by the larger of the object's x and y scales).
#include "engine/reflect/FieldRange.h"
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
    ENGINE_OBJECT(CircleCollider, Collider)
public:
    template <class V>
    void Fields(V& v) {
        v("radius", radius_, FieldRange::Size());
    }

    float radius() const { return radius_; }
    void SetRadius(float radius);

    void GetShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
