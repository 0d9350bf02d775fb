/*
 * Builds the mesh of a sprite, or of a plain coloured rectangle without one. BuildMesh works out
 * the colour, texture and pixels per rect unit, then hands the rectangle to a builder for the
 * image type: one quad, a 3 x 3 grid with fixed borders, repeated tiles, or a part cut out by the
 * fill amount. The builders write texture coordinates with v counted from the top, while rect y
 * grows upwards, so the vertical direction is flipped throughout. The preferred and native sizes
 * come from the same sprite pixels and scale.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER(Image)

namespace {

// Upper target for the tiles in the middle region of a tiled image; BuildTiled enlarges the tiles
// when the count goes over it.
constexpr int kMaxTiles = 4096;

// Texture coordinates of a point of `r` when the whole texture covers `r` (v from the top).
Vector2 UvOf(Vector2 p, const Rect& r) {
    // A rectangle without width or height gives coordinate 0 instead of a division by zero.
    float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float v = r.height != 0 ? 1 - (p.y - r.y) / r.height : 0;
    return {u, v};
}

float NormalizeDegrees(float a) {
    // fmod keeps the sign of its argument, so -90 stays -90 and needs a full turn added to become
    // 270.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Where a ray from `c` (inside or on the edge of `r`) at `deg` degrees leaves the rectangle.
Vector2 RayToBorder(Vector2 c, float deg, const Rect& r) {
    float rad = deg * Mathf::Deg2Rad;
    Vector2 d{std::cos(rad), std::sin(rad)};
    float t = 1e30f;
    // A ray nearly parallel to an edge pair never usefully meets it, so that axis is left out; the
    // nearer crossing of the remaining ones is where the ray leaves.
    if (std::fabs(d.x) > 1e-6f) {
        float tx = ((d.x > 0 ? r.xMax() : r.xMin()) - c.x) / d.x;
        if (tx >= 0) t = std::min(t, tx);
    }
    if (std::fabs(d.y) > 1e-6f) {
        float ty = ((d.y > 0 ? r.yMax() : r.yMin()) - c.y) / d.y;
        if (ty >= 0) t = std::min(t, ty);
    }
    // With no edge ahead, the point stays at the start of the ray.
    if (t > 1e29f) t = 0;
    Vector2 p = c + d * t;
    // Pulls back points that rounding has put slightly outside the rectangle.
    return {Mathf::Clamp(p.x, r.xMin(), r.xMax()), Mathf::Clamp(p.y, r.yMin(), r.yMax())};
}

}  // namespace

bool Image::hasBorder() const {
    if (!sprite) return false;
    Vector4 b = sprite->border();
    return b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0;
}

float Image::pixelsPerUnit() const {
    float ref = 100;
    if (Canvas* c = canvas()) ref = c->rootCanvas()->referencePixelsPerUnit;
    float spritePpu = sprite ? sprite->pixelsPerUnit() : 100;
    // Sprite pixels per rect unit: a sprite at 200 on a canvas with reference 100 gives 2, so 200
    // pixels cover 100 units. The fallback to 1 keeps callers from dividing by zero.
    float ppu = ref > 0 ? spritePpu / ref : 1;
    return ppu > 0 ? ppu : 1;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    float ppu = pixelsPerUnit() * std::max(pixelsPerUnitMultiplier, 1e-4f);
    // With both anchors at the same point the parent's size no longer adds to the rectangle, so
    // the size delta below is the size itself.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({float(sprite->width()) / ppu, float(sprite->height()) / ppu});
}

float Image::preferredWidth() const {
    if (!sprite) return 0;
    float ppu = pixelsPerUnit() * std::max(pixelsPerUnitMultiplier, 1e-4f);
    // Only the borders need room, since the middle can stretch, repeat or vanish.
    if (type == Type::Sliced || type == Type::Tiled) return (sprite->border().x + sprite->border().z) / ppu;
    return float(sprite->width()) / ppu;
}

float Image::preferredHeight() const {
    if (!sprite) return 0;
    float ppu = pixelsPerUnit() * std::max(pixelsPerUnitMultiplier, 1e-4f);
    if (type == Type::Sliced || type == Type::Tiled) return (sprite->border().y + sprite->border().w) / ppu;
    return float(sprite->height()) / ppu;
}

Rect Image::DrawingRect(const Rect& r) const {
    // Also guards the two ratios below against division by zero.
    if (!preserveAspect || !sprite || sprite->width() <= 0 || sprite->height() <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    RectTransform* rt = rectTransform();
    Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    float spriteRatio = float(sprite->width()) / float(sprite->height());
    float rectRatio = r.width / r.height;
    Rect out = r;
    // A sprite wider in shape than the rectangle fills the width and loses height. A 200 x 100
    // sprite in a 100 x 100 rectangle becomes 50 high, and the pivot divides the 50 left over: at
    // 0.5 it moves up by 25.
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteRatio;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

// The sprite's border (pixels: left, bottom, right, top) in rect units; borders wider than the
// rectangle shrink together.
static std::array<float, 4> BorderInUnits(const Rect& r, Vector4 bp, float ppu) {
    float l = bp.x / ppu, b = bp.y / ppu, rr = bp.z / ppu, t = bp.w / ppu;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, so they meet without
    // crossing. Each axis shrinks on its own.
    if (l + rr > r.width && l + rr > 0) {
        float s = r.width / (l + rr);
        l *= s;
        rr *= s;
    }
    if (b + t > r.height && b + t > 0) {
        float s = r.height / (b + t);
        b *= s;
        t *= s;
    }
    return {l, b, rr, t};
}

void Image::BuildSimple(const Rect& r, Color c, UIMesh& mesh) const { mesh.AddQuad(r.min(), r.max(), c); }

void Image::BuildSliced(const Rect& r, Color c, float ppu, UIMesh& mesh) const {
    Vector4 bp = sprite->border();  // pixels: left, bottom, right, top
    float w = float(sprite->width()), h = float(sprite->height());
    auto [l, b, rr, t] = BorderInUnits(r, bp, ppu);
    // Positions use the borders in rect units, while the texture coordinates below use the pixel
    // borders. When the borders shrink, the whole border image is therefore still shown, only
    // smaller.
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    float us[4] = {0, bp.x / w, 1 - bp.z / w, 1};
    float vs[4] = {1, 1 - bp.y / h, bp.w / h, 0};  // from the image's top
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1 && !fillCenter) continue;
            // Leaves out cells without area, such as the side of a missing border or a middle
            // squeezed to nothing.
            if (xs[xi + 1] - xs[xi] <= 0 || ys[yi + 1] - ys[yi] <= 0) continue;
            // The upper v comes first, and as vs runs downwards from 1, the upper edge of row yi
            // is vs[yi + 1].
            mesh.AddQuad({xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]}, c, {us[xi], vs[yi + 1], us[xi + 1], vs[yi]});
        }
}

void Image::BuildTiled(const Rect& r, Color c, float ppu, UIMesh& mesh) const {
    Vector4 bp = hasBorder() ? sprite->border() : Vector4{};
    float w = float(sprite->width()), h = float(sprite->height());
    auto [l, b, rr, t] = BorderInUnits(r, bp, ppu);
    // The middle part of the sprite repeats at its own size.
    float tileW = std::max(1.0f, w - bp.x - bp.z) / ppu, tileH = std::max(1.0f, h - bp.y - bp.w) / ppu;
    float u0 = bp.x / w, u1 = 1 - bp.z / w, vTop = bp.w / h, vBottom = 1 - bp.y / h;
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    float innerW = xs[2] - xs[1], innerH = ys[2] - ys[1];
    // Too many tiles would cost more than they show: they grow until the count is bearable.
    if (innerW > 0 && innerH > 0) {
        float count = std::ceil(innerW / tileW) * std::ceil(innerH / tileH);
        // Both sides grow by the root of the excess, so the count falls by about the excess
        // itself: 16384 tiles are 4 times the limit, so the sides double and about 4096 remain.
        if (count > kMaxTiles) {
            float grow = std::sqrt(count / kMaxTiles);
            tileW *= grow;
            tileH *= grow;
        }
    }
    // One region: tiled along x and/or y inside [x0, x1] x [y0, y1].
    auto region = [&](float x0, float x1, float y0, float y1, bool tileX, bool tileY, Vector4 uv) {
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        // A direction that is not tiled takes one step over the whole region, which stretches the
        // sprite part across it.
        float stepX = tileX ? tileW : x1 - x0, stepY = tileY ? tileH : y1 - y0;
        // The small margin stops rounding in the repeated addition from starting one more, nearly
        // empty tile at the end.
        for (float y = y0; y < y1 - 1e-4f; y += stepY) {
            float ye = std::min(y + stepY, y1);
            float fy = (ye - y) / stepY;
            for (float x = x0; x < x1 - 1e-4f; x += stepX) {
                float xe = std::min(x + stepX, x1);
                // The share of a full tile that fits: a width of 250 with tiles of 100 gives two
                // full tiles and one with 0.5, which shows half the texture span.
                float fx = (xe - x) / stepX;
                // uv = (u0, vTop, u1, vBottom); a partial tile shows the part from its lower-left.
                Vector4 q{uv.x, uv.w - (uv.w - uv.y) * fy, uv.x + (uv.z - uv.x) * fx, uv.w};
                mesh.AddQuad({x, y}, {xe, ye}, c, q);
            }
        }
    };
    Vector4 mid{u0, vTop, u1, vBottom};
    // The middle repeats both ways, edges repeat only along their length, and corners are drawn
    // once. Drawing the edges and corners does not depend on fillCenter.
    if (fillCenter) region(xs[1], xs[2], ys[1], ys[2], true, true, mid);
    if (bp.x > 0) region(xs[0], xs[1], ys[1], ys[2], false, true, {0, vTop, u0, vBottom});
    if (bp.z > 0) region(xs[2], xs[3], ys[1], ys[2], false, true, {u1, vTop, 1, vBottom});
    if (bp.y > 0) region(xs[1], xs[2], ys[0], ys[1], true, false, {u0, vBottom, u1, 1});
    if (bp.w > 0) region(xs[1], xs[2], ys[2], ys[3], true, false, {u0, 0, u1, vTop});
    if (bp.x > 0 && bp.y > 0) region(xs[0], xs[1], ys[0], ys[1], false, false, {0, vBottom, u0, 1});
    if (bp.z > 0 && bp.y > 0) region(xs[2], xs[3], ys[0], ys[1], false, false, {u1, vBottom, 1, 1});
    if (bp.x > 0 && bp.w > 0) region(xs[0], xs[1], ys[2], ys[3], false, false, {0, 0, u0, vTop});
    if (bp.z > 0 && bp.w > 0) region(xs[2], xs[3], ys[2], ys[3], false, false, {u1, 0, 1, vTop});
}

void Image::BuildFilled(const Rect& r, Color c, UIMesh& mesh) const {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * amount;
            // Any origin other than Right fills from the left, and likewise any other than Top
            // fills from the bottom.
            if (fillOrigin == int(OriginHorizontal::Right)) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * amount;
            if (fillOrigin == int(OriginVertical::Top)) part.y = r.yMax() - part.height;
        }
        // The coordinates are measured against the full rectangle, so the image is cut off and not
        // squeezed: at 0.25 from the left, u runs from 0 to 0.25.
        Vector2 a = UvOf(part.min(), r), b = UvOf(part.max(), r);
        mesh.AddQuad(part.min(), part.max(), c, {a.x, b.y, b.x, a.y});
        return;
    }
    // A complete radial fill is the whole rectangle, which also spares the fan a sweep whose start
    // and end coincide.
    if (amount >= 1) {
        BuildSimple(r, c, mesh);
        return;
    }
    // The swept part as a fan about the centre of the sweep.
    Vector2 center;
    float low = 0, range = 360;  // the angles the sweep may cover, counter-clockwise from `low`
    bool full = fillMethod == FillMethod::Radial360;
    float start = 0;
    if (fillMethod == FillMethod::Radial360) {
        center = r.center();
        static const float origins[4] = {270, 0, 90, 180};  // bottom, right, top, left
        // The clamp keeps an origin outside 0 to 3 from reading past the array.
        start = origins[std::clamp(fillOrigin, 0, 3)];
    } else if (fillMethod == FillMethod::Radial180) {
        range = 180;
        // The centre is the middle of one side, and `low` is chosen so that the half turn from it
        // covers the inside. From the left side that is 270 to 450 degrees, which is down, right,
        // then up.
        switch (static_cast<Origin180>(std::clamp(fillOrigin, 0, 3))) {
            case Origin180::Bottom: center = {r.center().x, r.yMin()}; low = 0; break;
            case Origin180::Left: center = {r.xMin(), r.center().y}; low = 270; break;
            case Origin180::Top: center = {r.center().x, r.yMax()}; low = 180; break;
            case Origin180::Right: center = {r.xMax(), r.center().y}; low = 90; break;
        }
    } else {
        range = 90;
        // The centre is a corner, and the quarter turn from `low` covers the angle between its two
        // sides.
        switch (static_cast<Origin90>(std::clamp(fillOrigin, 0, 3))) {
            case Origin90::BottomLeft: center = {r.xMin(), r.yMin()}; low = 0; break;
            case Origin90::TopLeft: center = {r.xMin(), r.yMax()}; low = 270; break;
            case Origin90::TopRight: center = {r.xMax(), r.yMax()}; low = 180; break;
            case Origin90::BottomRight: center = {r.xMax(), r.yMin()}; low = 90; break;
        }
    }
    float dir = fillClockwise ? -1.0f : 1.0f;
    // A clockwise sweep begins at the upper end of the range and runs down. Radial180 from the
    // bottom at 0.25 starts at 180 degrees, sweeps 45 and ends at 135.
    if (!full) start = fillClockwise ? low + range : low;
    float sweep = amount * range;
    // How far along the sweep an angle lies (0..360).
    auto along = [&](float deg) { return NormalizeDegrees(dir * (deg - start)); };

    struct P {
        float at;
        Vector2 p;
    };
    std::vector<P> rim;
    // The rim needs the two ends of the sweep and each corner between them, since a triangle
    // spanning a corner would cut it off.
    rim.push_back({0, RayToBorder(center, start, r)});
    Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    for (Vector2 k : corners) {
        Vector2 d = k - center;
        // In a quarter fill one corner is the centre itself and has no direction.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float a = along(std::atan2(d.y, d.x) * Mathf::Rad2Deg);
        // Corners at the very ends are dropped because the end points already stand there. For a
        // clockwise full-circle fill of a square from the bottom at 0.5, the left corners lie at
        // 45 and 135 of a 180 degree sweep, so both are kept.
        if (a > 1e-4f && a < sweep - 1e-4f) rim.push_back({a, k});
    }
    rim.push_back({sweep, RayToBorder(center, start + dir * sweep, r)});
    // The corners were collected in a fixed order around the rectangle, but the fan must follow
    // the sweep.
    std::sort(rim.begin(), rim.end(), [](const P& a, const P& b) { return a.at < b.at; });
    int ci = mesh.AddVertex(center, c, UvOf(center, r));
    int prev = -1;
    // Each rim point after the first closes a triangle with the centre and the point before it, so
    // the two ends and two corners of the half fill give three triangles.
    for (auto& q : rim) {
        int vi = mesh.AddVertex(q.p, c, UvOf(q.p, r));
        if (prev >= 0) mesh.AddTriangle(ci, prev, vi);
        prev = vi;
    }
}

void Image::BuildMesh(const UIMeshContext& ctx, UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    Color c = DrawColor();
    // Without a sprite the texture is left as it was, and the builders that never touch the sprite
    // still draw the colour.
    if (sprite) mesh.texture.image = sprite->imagePtr();
    float ref = ctx.referencePixelsPerUnit > 0 ? ctx.referencePixelsPerUnit : 100;
    float ppu = (sprite ? sprite->pixelsPerUnit() : 100) / ref * std::max(pixelsPerUnitMultiplier, 1e-4f);
    // Written as a negation so that a value that is not a number also falls back to 1.
    if (!(ppu > 0)) ppu = 1;
    switch (type) {
        case Type::Simple: BuildSimple(DrawingRect(r), c, mesh); break;
        // hasBorder is false without a sprite, so BuildSliced can use the sprite unchecked; the
        // tiled case tests for it directly.
        case Type::Sliced:
            if (hasBorder())
                BuildSliced(r, c, ppu, mesh);
            else
                BuildSimple(r, c, mesh);
            break;
        case Type::Tiled:
            if (sprite)
                BuildTiled(r, c, ppu, mesh);
            else
                BuildSimple(r, c, mesh);
            break;
        // Filled and simple images respect preserveAspect through DrawingRect, while sliced and
        // tiled ones always cover the whole rectangle.
        case Type::Filled: BuildFilled(DrawingRect(r), c, mesh); break;
    }
}

}  // namespace engine::ui
