#pragma once
// Operations on images that art recipes and text are built with: resampling, compositing with a
// rotation, tinting, and the outline hull of the opaque pixels.
#include <vector>

#include "engine/art/Image.h"
#include "engine/base/Math.h"

namespace engine::ImageOps {

// The image resampled to width x height: averaged when shrinking, bilinear when growing (in premultiplied
// alpha, so transparent pixels do not darken the edges).
Image Resize(const Image& src, int width, int height);
// The image scaled to fit inside width x height keeping its aspect ratio, centred on a transparent canvas.
Image FitInside(const Image& src, int width, int height);
// Alpha-blends `src` onto `dst` with the centre of `src` at (cx, cy) in `dst` pixels (y down), turned
// counter-clockwise by `rotationDeg` as seen on screen.
void DrawRotated(Image& dst, const Image& src, float cx, float cy, float rotationDeg);
// Multiplies every pixel by the colour.
void Tint(Image& img, Color color);
// The convex hull of the pixels with alpha of at least `minAlpha`, in pixel corners (y down), counter-
// clockwise on screen; at most `maxVertices` points (the hull is cut where that loses least area).
std::vector<Vector2> OpaqueHull(const Image& img, uint8_t minAlpha = 64, int maxVertices = 8);

}  // namespace engine::ImageOps
