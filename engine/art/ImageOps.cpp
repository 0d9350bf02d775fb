/*
 * Resamples, composites and tints images and traces a hull around their opaque pixels. Resizing
 * and rotated drawing turn the source into premultiplied floats, filter those, and convert back to
 * straight-alpha bytes on storing. FitInside builds on Resize and Image::Blend, while DrawRotated
 * falls back to Blend when no filtering is needed. Code that writes through the raw data pointer
 * has to call Touch itself, because such writes do not raise the image's version.
 */
#include "engine/art/ImageOps.h"

#include <algorithm>
#include <cmath>

namespace engine::ImageOps {
namespace {
// A premultiplied float copy of an image, four floats a pixel.
std::vector<float> Premultiplied(const Image& img) {
    // Channels stay on a 0 to 255 scale: red 200 at alpha 128 becomes about 100.4, with alpha
    // still 128.
    std::vector<float> out(img.byteSize());
    const uint8_t* p = img.data();
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        float a = p[i + 3] / 255.0f;
        out[i] = p[i] * a;
        out[i + 1] = p[i + 1] * a;
        out[i + 2] = p[i + 2] * a;
        out[i + 3] = a * 255.0f;
    }
    return out;
}

void StorePixel(uint8_t* d, const float* px) {
    float a = px[3];
    // An alpha that would round to nothing is stored as transparent black, which also keeps the
    // division below away from zero.
    if (a <= 0.5f) {
        d[0] = d[1] = d[2] = d[3] = 0;
        return;
    }
    // Undoes the premultiplication: 100.4 at alpha 128 is scaled by about 1.99, back to 200.
    float inv = 255.0f / a;
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::clamp(px[k] * inv + 0.5f, 0.0f, 255.0f));
    d[3] = static_cast<uint8_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
}

// Resamples one axis: `n` source samples of `stride` floats to `m`, for `lines` lines of `lineStep`.
void ResampleAxis(const std::vector<float>& src, std::vector<float>& dst, int n, int m, int lines, size_t srcStep,
                  size_t srcLine, size_t dstStep, size_t dstLine) {
    // Source samples per destination sample; above 1 the axis shrinks. The steps are counted in
    // floats, so the same code walks rows or columns.
    double scale = double(n) / m;
    for (int l = 0; l < lines; ++l) {
        for (int j = 0; j < m; ++j) {
            float acc[4] = {0, 0, 0, 0};
            if (scale > 1.0) {
                // Area average over [j*scale, (j+1)*scale).
                double a = j * scale, b = (j + 1) * scale;
                double total = 0;
                // Each source sample weighs as much as it overlaps the span. Going from 5 samples
                // to 2, the first result covers 0 to 2.5 with weights 1, 1 and 0.5, and the second
                // takes 0.5, 1 and 1.
                for (int i = int(a); i < n && i < b; ++i) {
                    double w = std::min<double>(b, i + 1) - std::max<double>(a, i);
                    if (w <= 0) continue;
                    const float* s = &src[l * srcLine + i * srcStep];
                    for (int k = 0; k < 4; ++k) acc[k] += float(s[k] * w);
                    total += w;
                }
                for (float& v : acc) v = total > 0 ? float(v / total) : 0.0f;
            } else {
                // Lines up sample centres rather than edges. Growing 2 samples to 4 gives
                // positions -0.25, 0.25, 0.75 and 1.25, and the outer two take the edge samples
                // unchanged.
                double x = (j + 0.5) * scale - 0.5;
                int i0 = std::clamp(int(std::floor(x)), 0, n - 1), i1 = std::min(i0 + 1, n - 1);
                float t = float(std::clamp(x - std::floor(x), 0.0, 1.0));
                // Left of the first centre the fraction would be measured from -1, so -0.25 would
                // give 0.75 and pull in the second sample.
                if (x < 0) t = 0;
                const float* s0 = &src[l * srcLine + i0 * srcStep];
                const float* s1 = &src[l * srcLine + i1 * srcStep];
                for (int k = 0; k < 4; ++k) acc[k] = s0[k] + (s1[k] - s0[k]) * t;
            }
            float* d = &dst[l * dstLine + j * dstStep];
            for (int k = 0; k < 4; ++k) d[k] = acc[k];
        }
    }
}

// Bilinear sample of a premultiplied buffer at pixel-centre coordinates; zero outside.
void Sample(const std::vector<float>& p, int w, int h, float x, float y, float out[4]) {
    // Pixel centres lie at half coordinates, so after this shift a whole number falls exactly on
    // one pixel.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float tx = x - x0, ty = y - y0;
    for (int k = 0; k < 4; ++k) out[k] = 0;
    for (int dy = 0; dy <= 1; ++dy)
        for (int dx = 0; dx <= 1; ++dx) {
            int sx = x0 + dx, sy = y0 + dy;
            // A neighbour outside adds nothing but its weight is not shared out, so the result
            // fades to transparent across the image's border.
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            float wgt = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty);
            const float* s = &p[(size_t(sy) * w + sx) * 4];
            for (int k = 0; k < 4; ++k) out[k] += s[k] * wgt;
        }
}

// Twice the signed area of the triangle o, a, b; zero when the points are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

Image Resize(const Image& src, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    Image out(width, height);
    if (src.empty() || out.empty()) return out;
    // An unchanged size returns a plain copy and skips the rounding of a trip through floats.
    if (width == src.width() && height == src.height()) return src;
    int sw = src.width(), sh = src.height();
    auto p = Premultiplied(src);
    std::vector<float> mid(size_t(width) * sh * 4), fin(size_t(width) * height * 4);
    // Width first, into a buffer of the new width and the old height.
    ResampleAxis(p, mid, sw, width, sh, 4, size_t(sw) * 4, 4, size_t(width) * 4);
    // The second pass runs down the columns, so the steps swap roles: the next sample is a whole
    // row away and the next line is one pixel away.
    ResampleAxis(mid, fin, sh, height, width, size_t(width) * 4, 4, size_t(width) * 4, 4);
    for (size_t i = 0; i + 3 < fin.size(); i += 4) StorePixel(out.data() + i, &fin[i]);
    out.Touch();
    return out;
}

Image FitInside(const Image& src, int width, int height) {
    Image out(width, height);
    if (src.empty() || out.empty()) return out;
    // The tighter side sets the scale. A 200 x 100 image in a 64 x 64 box is scaled by 0.32 to 64
    // x 32 and placed at (0, 16).
    float s = std::min(float(width) / src.width(), float(height) / src.height());
    // Very thin images keep at least one pixel: 1000 x 2 in a 50 x 50 box would otherwise round to
    // a height of 0.
    int w = std::max(1, Mathf::RoundToInt(src.width() * s)), h = std::max(1, Mathf::RoundToInt(src.height() * s));
    out.Blend(Resize(src, w, h), (width - w) / 2, (height - h) / 2);
    return out;
}

void DrawRotated(Image& dst, const Image& src, float cx, float cy, float rotationDeg) {
    if (src.empty() || dst.empty()) return;
    float hw = src.width() * 0.5f, hh = src.height() * 0.5f;
    float ox = cx - hw, oy = cy - hh;
    float r = std::fmod(rotationDeg, 360.0f);
    // Unturned and on whole pixels, the source maps one to one, so the integer blend does the job
    // without resampling.
    if (r == 0 && ox == std::floor(ox) && oy == std::floor(oy)) {
        dst.Blend(src, int(ox), int(oy));
        return;
    }
    // Screen y runs down, so a counter-clockwise turn on screen is a negative angle in image space.
    float a = -rotationDeg * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    // Half the width and height of the box around the turned image. The loop bounds add a pixel
    // for the soft edge and are clipped to the destination.
    float ex = std::fabs(hw * c) + std::fabs(hh * s), ey = std::fabs(hw * s) + std::fabs(hh * c);
    int x0 = std::max(0, int(std::floor(cx - ex - 1))), x1 = std::min(dst.width(), int(std::ceil(cx + ex + 1)));
    int y0 = std::max(0, int(std::floor(cy - ey - 1))), y1 = std::min(dst.height(), int(std::ceil(cy + ey + 1)));
    auto p = Premultiplied(src);
    uint8_t* d = dst.data();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Inverse turn of the destination pixel centre into the source image.
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // With a 90 degree turn, c is 0 and s is -1, so a pixel 10 above the centre reads the
            // source 10 to the right of its middle.
            float sx = c * dx + s * dy + hw, sy = -s * dx + c * dy + hh;
            float px[4];
            Sample(p, src.width(), src.height(), sx, sy, px);
            if (px[3] <= 0.0f) continue;
            uint8_t* q = d + (size_t(y) * dst.width() + x) * 4;
            float da = q[3] / 255.0f, sa = px[3] / 255.0f;
            float out[4];
            // The sample is already premultiplied; the destination is not, so it is multiplied by
            // its own alpha here.
            for (int k = 0; k < 3; ++k) out[k] = px[k] + q[k] * da * (1 - sa);
            out[3] = (sa + da * (1 - sa)) * 255.0f;
            StorePixel(q, out);
        }
    dst.Touch();
}

void Tint(Image& img, Color color) {
    uint8_t* p = img.data();
    // Factors are clamped to 0..1, so a tint can lower a channel but not raise it.
    float m[4] = {Mathf::Clamp01(color.r), Mathf::Clamp01(color.g), Mathf::Clamp01(color.b), Mathf::Clamp01(color.a)};
    for (size_t i = 0; i + 3 < img.byteSize(); i += 4)
        for (int k = 0; k < 4; ++k) p[i + k] = static_cast<uint8_t>(p[i + k] * m[k] + 0.5f);
    img.Touch();
}

std::vector<Vector2> OpaqueHull(const Image& img, uint8_t minAlpha, int maxVertices) {
    // The outer corners of each row's first and last opaque pixel are enough for the hull.
    std::vector<Vector2> pts;
    for (int y = 0; y < img.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x)
            if (img.GetPixel(x, y).a >= minAlpha) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        // A pixel covers a unit square, hence the + 1 on the far sides: a lone pixel at (3, 5)
        // gives corners from (3, 5) to (4, 6).
        pts.push_back({float(first), float(y)});
        pts.push_back({float(first), float(y + 1)});
        pts.push_back({float(last + 1), float(y)});
        pts.push_back({float(last + 1), float(y + 1)});
    }
    if (pts.size() < 3) return {};
    // The chain needs points ordered by x then y, and the sort also puts duplicates from
    // neighbouring rows side by side for unique to remove.
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    // Monotone chain; in y-down pixels a negative cross product turns counter-clockwise on screen.
    std::vector<Vector2> hull(pts.size() * 2);
    size_t k = 0;
    // The first pass goes left to right and builds the edge that is lower on screen. Popping on
    // zero as well drops points in the middle of straight edges.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) >= 0) --k;
        hull[k++] = pts[i];
    }
    // Returns right to left for the upper edge, starting at the last point but one. The limit t
    // stops it from popping the finished lower edge.
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i]) >= 0) --k;
        hull[k++] = pts[i];
    }
    // The return pass ends on the starting point again, so the repeat is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    maxVertices = std::max(3, maxVertices);
    while (int(hull.size()) > maxVertices) {
        // Drop the corner whose triangle with its neighbours is smallest.
        size_t best = 0;
        float bestArea = 1e30f;
        for (size_t i = 0; i < hull.size(); ++i) {
            Vector2 a = hull[(i + hull.size() - 1) % hull.size()], b = hull[i], c = hull[(i + 1) % hull.size()];
            float area = std::fabs(Cross(a, b, c));
            if (area < bestArea) {
                bestArea = area;
                best = i;
            }
        }
        // Removing a corner changes its neighbours' triangles, so areas are measured afresh on the
        // next round.
        hull.erase(hull.begin() + long(best));
    }
    return hull;
}

}  // namespace engine::ImageOps
