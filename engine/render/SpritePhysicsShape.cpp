// A polygon collider without its own outline takes the physics shape of the sprite on its object.
#include "engine/art/Sprite.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
const bool installed = [] {
    PolygonCollider::SetDefaultShapeSource([](const GameObject& g, std::vector<std::vector<Vector2>>& outlines) {
        auto* r = g.GetComponent<SpriteRenderer>();
        if (!r || !r->sprite) return false;
        outlines = r->sprite->physicsShape();
        return !outlines.empty();
    });
    return true;
}();
}  // namespace
}  // namespace engine
