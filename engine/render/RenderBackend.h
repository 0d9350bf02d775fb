#pragma once
// The drawing back end under the render service: textures, render targets, triangles, pixel reads. Three
// implementations: an SDL window (hardware renderer when available, software otherwise), the SDL software
// renderer off screen (headless frames and screenshots, no display needed) and a null back end that draws
// nothing (logic tests; the service still keeps every bound and sorting fact).
//
// Coordinates here are target pixels with the origin at the top-left, as SDL has them; the service converts.
#include <cstdint>
#include <span>
#include <string>

#include "engine/art/Image.h"
#include "engine/base/Math.h"
#include "engine/render/DrawItem.h"

namespace engine {

using TextureId = uint32_t;  // 0: no texture

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct BackendVertex {
    float x, y;
    Color32 color;
    float u, v;  // 0..1
};

enum class BackendKind { Null, Software, Window };

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual BackendKind kind() const = 0;
    virtual std::string name() const = 0;

    // The screen target follows this size (the software back end resizes its frame; a window reports its own).
    virtual void SyncScreenSize(int width, int height) = 0;
    virtual Vector2Int screenSize() const = 0;

    // Textures: `target` textures can be drawn into. Contents start transparent. Null when it failed (logged).
    virtual TextureId CreateTexture(int width, int height, bool target) = 0;
    virtual void UpdateTexture(TextureId id, const Image& image) = 0;  // same size as created
    virtual void DestroyTexture(TextureId id) = 0;
    virtual Vector2Int TextureSize(TextureId id) const = 0;

    // Where the following calls draw: a target texture, or 0 for the screen.
    virtual void SetTarget(TextureId target) = 0;
    virtual Vector2Int targetSize() const = 0;
    // Replaces the pixels of the area (no blending).
    virtual void Fill(const PixelRect& area, Color32 color) = 0;
    // Triangles; `clip` (when given) limits drawing to that area of the target. UVs must lie in 0..1.
    virtual void DrawGeometry(TextureId texture, std::span<const BackendVertex> vertices, std::span<const int> indices,
                              BlendMode blend, const PixelRect* clip) = 0;
    // The pixels of an area of the current target as RGBA.
    virtual Image ReadPixels(const PixelRect& area) = 0;
    // Shows the screen target (windows); nothing elsewhere.
    virtual void Present() = 0;

    // Counters since the last ResetCounters.
    int drawCalls = 0;
    int triangles = 0;
    void ResetCounters() { drawCalls = triangles = 0; }
};

}  // namespace engine
