#pragma once
// Draws a sprite at its object's transform: the sprite's pivot on the object's position, one world unit per
// `pixelsPerUnit` pixels, tinted by `color` (times the material's colour), mirrored by flipX/flipY about the
// pivot. Draws the material effects listed in Material.h. With a mask interaction it is drawn only inside
// (or only outside) the sprite masks that cover its sorting range.
#include "engine/art/Sprite.h"
#include "engine/base/Enum.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
ENGINE_ENUM(SpriteMaskInteraction, None, VisibleInsideMask, VisibleOutsideMask)

class SpriteRenderer : public Renderer {
    ENGINE_OBJECT(SpriteRenderer, Renderer)
public:
    Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("flipX", flipX);
        v("flipY", flipY);
        v("maskInteraction", maskInteraction);
    }

    Bounds bounds() const override;
    Bounds localBounds() const;
    void BuildDrawItem(const CameraView& view, DrawItem& item) override;

    // The sprite's corners in world space (bottom-left, bottom-right, top-right, top-left of the image),
    // moved by `offset` local units.
    void WorldCorners(Vector3 out[4], Vector2 offset = {}) const;
};

}  // namespace engine
