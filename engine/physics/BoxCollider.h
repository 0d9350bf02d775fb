/*
 * Holds a rectangle's size and hands its outline to the base collider, which keeps the offset.
 */
#pragma once
// A rectangle of `size` around the offset.
#include "engine/reflect/FieldRange.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_OBJECT(BoxCollider, Collider)
public:
    template <class V>
    void Fields(V& v) {
        v("size", size_, FieldRange::Size());
    }

    Vector2 size() const { return size_; }
    // Stores the value unchecked; GetShapes is where an unusable size yields no shape.
    void SetSize(Vector2 size);

    void GetShapes(std::vector<ColliderShape>& out) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
