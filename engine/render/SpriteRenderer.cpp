/*
 * Turns a sprite and its material's effects into textured quads. BuildDrawItem adds its batches in
 * the order glow, sprite, transition texture, and places every quad with WorldCorners, which
 * bounds() also uses to enclose the sprite in the world.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/app/Time.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {

ENGINE_REGISTER(SpriteRenderer)

namespace {
constexpr float kDefaultGlowWidth = 6;  // texels
const Color kDefaultGlow{1.0f, 0.85f, 0.25f, 1.0f};
}  // namespace

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return Bounds({}, {});
    Bounds b = sprite->bounds();
    // The pivot is the local origin, so mirroring about it only negates the centre; the extents
    // stay the same.
    if (flipX) b.center.x = -b.center.x;
    if (flipY) b.center.y = -b.center.y;
    return b;
}

void SpriteRenderer::WorldCorners(Vector3 out[4], Vector2 offset) const {
    Bounds b = sprite ? sprite->bounds() : Bounds({}, {});
    Vector3 mn = b.min(), mx = b.max();
    Vector2 local[4] = {{mn.x, mn.y}, {mx.x, mn.y}, {mx.x, mx.y}, {mn.x, mx.y}};
    Transform* t = transform();
    for (int i = 0; i < 4; ++i) {
        Vector2 p = local[i];
        // Each corner moves but keeps its place in the array, so the image is mirrored too. The
        // offset is added afterwards and is not flipped.
        if (flipX) p.x = -p.x;
        if (flipY) p.y = -p.y;
        out[i] = t->TransformPoint(Vector3{p.x + offset.x, p.y + offset.y, 0});
    }
}

Bounds SpriteRenderer::bounds() const {
    Vector3 c[4];
    WorldCorners(c);
    // Starts from a corner, because an empty box at the origin would pull the origin into the
    // result.
    Bounds b(c[0], {});
    for (int i = 1; i < 4; ++i) b.Encapsulate(c[i]);
    return b;
}

void SpriteRenderer::BuildDrawItem(const CameraView&, DrawItem& item) {
    if (!sprite) return;
    Material* m = sharedMaterial();
    Color tint = color * (m ? m->color : Color::white());

    // Glow: the sprite's silhouette in the glow colour behind it, shifted in eight directions.
    float glow = m ? m->GetFloat("_GlowOpacity", 0) : 0;
    if (glow > 0) {
        float speed = m->GetFloat("_PulseSpeed", 0);
        // The pulse factor swings between 0.1 and 1, so the glow never rises above its set
        // opacity.
        if (speed > 0) glow *= 0.55f + 0.45f * std::sin(2 * Mathf::PI * speed * float(Time::time()));
        Color gc = m->colors.count("_GlowColour") ? m->colors.at("_GlowColour") : kDefaultGlow;
        gc.a *= Mathf::Clamp01(glow) * color.a;
        // Converts texels to local units: a width of 6 at 100 pixels per unit gives 0.06.
        float w = m->GetFloat("_GlowWidth", kDefaultGlowWidth) / sprite->pixelsPerUnit();
        DrawBatch& g = item.AddBatch({sprite->imagePtr(), nullptr, true});
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * Mathf::PI / 4;
            Vector3 c[4];
            WorldCorners(c, {std::cos(a) * w, std::sin(a) * w});
            g.AddQuad(c, gc);
        }
    }

    Vector3 corners[4];
    WorldCorners(corners);
    float transition = m ? Mathf::Clamp01(m->GetFloat("_Transition", 0)) : 0;
    Sprite* second = m ? m->GetTexture("_TransitionTex") : nullptr;
    // The sprite is left out only when a second texture has fully replaced it.
    if (!(second && transition >= 1)) {
        // Texture offset and scale in the usual convention (v up); the service repeats the texture.
        Vector2 off = m ? m->mainTextureOffset : Vector2{};
        Vector2 sc = m ? m->mainTextureScale : Vector2{1, 1};
        // Turns v over: an offset of 0.25 and a scale of 0.5 in y give v from 1 - 0.25 - 0.5 =
        // 0.25 to 0.75.
        Vector4 uv{off.x, 1 - off.y - sc.y, off.x + sc.x, 1 - off.y};
        item.AddBatch({sprite->imagePtr()}).AddQuad(corners, tint, uv);
    }
    if (second && transition > 0) {
        Color c = tint;
        c.a *= transition;
        // Uses the first sprite's corners, so the second texture is stretched to that rectangle
        // whatever its own size.
        item.AddBatch({second->imagePtr()}).AddQuad(corners, c);
    }
}

}  // namespace engine
