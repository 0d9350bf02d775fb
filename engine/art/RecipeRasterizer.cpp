/*
 * Turns an art recipe into a picture and into the outlines physics uses for it. Draw settles the
 * canvas size, renders each layer to its own image and composites them in list order, so later
 * layers cover earlier ones. A layer that fails is skipped, and the recipe fails if nothing could
 * be drawn. PhysicsShape takes the finished image, because its automatic mode traces the opaque
 * pixels and both modes scale by the image's size.
 */
#include "engine/art/RecipeRasterizer.h"

#include <algorithm>

#include "engine/art/EmojiGlyph.h"
#include "engine/art/ImageOps.h"
#include "engine/art/Png.h"
#include "engine/art/TextRasterizer.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
constexpr int kDefaultSize = 128;

std::string Where(const ArtRecipe& r) { return r.file + ": sprite \"" + r.name + "\": "; }

std::optional<Image> LoadPng(const ArtRecipe& r, const std::string& file) {
    // The text string serves as a byte buffer here; the decoder gets its pointer and length, so
    // zero bytes do no harm.
    auto bytes = Resources::ReadText("art/" + file);  // logs a missing file or a path outside assets/
    if (!bytes) {
        Log::Error(Where(r) + "cannot read the PNG \"" + file + "\"");
        return std::nullopt;
    }
    auto img = Png::Decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(),
                           Resources::FullPath("art/" + file));
    if (!img) Log::Error(Where(r) + "the PNG \"" + file + "\" could not be decoded");
    return img;
}

void DrawLabel(Image& img, const ShapeSpec& shape, const ArtLabel& label) {
    if (label.text.empty()) return;
    int w = img.width(), h = img.height();
    // A circle is limited by the shorter side, so its label box is too.
    if (shape.kind == ShapeKind::Circle) w = h = std::min(w, h);
    // Inside the outline, with a margin, and within the inscribed box of round shapes.
    float inset = std::max(0.0f, shape.outlineWidth) + std::min(w, h) * 0.06f;
    bool round = shape.kind == ShapeKind::Circle || shape.kind == ShapeKind::Ellipse;
    // 0.7071 is 1/√2, the side of the square inside a circle of diameter 1. A 128 pixel circle
    // with an outline of 4 has an inset of 11.68 and a box of int(90.51 - 23.36) = 67.
    int bw = int((round ? w * 0.7071f : float(w)) - 2 * inset), bh = int((round ? h * 0.7071f : float(h)) - 2 * inset);
    if (bw <= 0 || bh <= 0) return;
    TextStyle style;
    // Without a size of its own the text takes 60% of the box height, at least 6: a box 67 high
    // gives 40.
    style.size = label.size > 0 ? label.size : std::max(6, int(bh * 0.6f));
    style.color = label.color;
    style.bold = label.bold;
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    style.wrapWidth = bw;
    TextRasterizer::DrawInBox(img, (img.width() - bw) / 2, (img.height() - bh) / 2, bw, bh, label.text, style,
                              /*shrinkToFit=*/true);
}

std::optional<Image> DrawLayer(const ArtRecipe& r, const ArtLayer& layer, Vector2Int size) {
    switch (layer.kind) {
        case ArtLayer::Kind::Emoji:
            return EmojiGlyph::RasterizeOrFallback(layer.emoji, size.x, size.y, layer.fallbackLabel);
        case ArtLayer::Kind::File: {
            auto png = LoadPng(r, layer.file);
            if (!png) return std::nullopt;
            // Stretched to the layer's size without keeping the aspect ratio.
            if (png->width() != size.x || png->height() != size.y) return ImageOps::Resize(*png, size.x, size.y);
            return png;
        }
        case ArtLayer::Kind::Shape: {
            ShapeSpec s = layer.shape;
            // A negative radius asks for the default, a fifth of the shorter side: 12.8 for 128 x
            // 64. It is set on a copy, so the recipe stays as it was.
            if (s.kind == ShapeKind::RoundedRect && s.cornerRadius < 0) s.cornerRadius = std::min(size.x, size.y) * 0.2f;
            Image img = ShapeRaster::Draw(s, size.x, size.y);
            DrawLabel(img, s, layer.label);
            return img;
        }
    }
    return std::nullopt;
}

Vector2Int CanvasSize(const ArtRecipe& r) {
    // Both sides must be positive for the size to count. A recipe with one side missing is treated
    // as having none.
    if (r.size.x > 0 && r.size.y > 0) return r.size;
    // A single PNG keeps its own size.
    if (r.layers.size() == 1 && r.layers[0].kind == ArtLayer::Kind::File)
        if (auto png = LoadPng(r, r.layers[0].file)) return {png->width(), png->height()};
    return {kDefaultSize, kDefaultSize};
}
}  // namespace

std::optional<Image> RecipeRasterizer::Draw(const ArtRecipe& r) {
    Vector2Int size = CanvasSize(r);
    Image canvas(size.x, size.y);
    int drawn = 0;
    for (size_t i = 0; i < r.layers.size(); ++i) {
        const ArtLayer& layer = r.layers[i];
        // Layers without a full size of their own fill the canvas.
        Vector2Int ls = layer.size.x > 0 && layer.size.y > 0 ? layer.size : size;
        auto img = DrawLayer(r, layer, ls);
        if (!img) {
            // Numbered from 1 for the reader. With a single layer there is no remaining picture to
            // leave it out of, so this line is not logged.
            if (r.layers.size() > 1) Log::Error(Where(r) + "layer " + std::to_string(i + 1) + " left out");
            continue;
        }
        // Offsets are from the canvas centre with y up; the image runs y down.
        ImageOps::DrawRotated(canvas, *img, size.x * 0.5f + layer.offset.x, size.y * 0.5f - layer.offset.y,
                              layer.rotation);
        ++drawn;
    }
    // Also the result for a recipe without layers.
    if (drawn == 0) return std::nullopt;
    return canvas;
}

std::vector<std::vector<Vector2>> RecipeRasterizer::PhysicsShape(const ArtRecipe& r, const Image& img) {
    std::vector<std::vector<Vector2>> out;
    // Both modes divide by the pixels per unit, so it must not be zero.
    float w = float(img.width()), h = float(img.height()), ppu = r.pixelsPerUnit;
    if (r.physics == PhysicsShapeMode::Auto) {
        auto hull = ImageOps::OpaqueHull(img);
        // An image with no pixel opaque enough has no hull and gets no outline.
        if (hull.size() >= 3) {
            std::vector<Vector2> poly;
            // Hull points are pixels with y down, while the result is in units from the pivot with
            // y up. For 128 x 128, a pivot of (0.5, 0.5) and 100 pixels per unit, the top-left
            // corner (0, 0) becomes (-0.64, 0.64).
            for (Vector2 p : hull) poly.push_back({(p.x - r.pivot.x * w) / ppu, (h - p.y - r.pivot.y * h) / ppu});
            out.push_back(std::move(poly));
        }
    } else if (r.physics == PhysicsShapeMode::Points) {
        for (auto& pts : r.physicsPoints) {
            std::vector<Vector2> poly;
            // Authored points are fractions of the image with y up already, so no flip is needed:
            // with the same numbers (1, 1) becomes (0.64, 0.64).
            for (Vector2 p : pts) poly.push_back({(p.x - r.pivot.x) * w / ppu, (p.y - r.pivot.y) * h / ppu});
            out.push_back(std::move(poly));
        }
    }
    return out;
}

}  // namespace engine
