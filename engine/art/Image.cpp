#include "engine/art/Image.h"

#include <algorithm>
#include <cstring>

namespace engine {

Image::Image(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    if (fill != Color32{0, 0, 0, 0}) Fill(fill);  // the buffer starts cleared
}

Image::Image(int width, int height, const uint8_t* rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(rgba, rgba + static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    ++version_;
}

void Image::Fill(Color32 c) {
    const uint8_t px[4] = {c.r, c.g, c.b, c.a};
    uint8_t* d = pixels_.data();
    for (size_t i = 0, n = pixels_.size(); i + 4 <= n; i += 4) std::memcpy(d + i, px, 4);
    ++version_;
}

void Image::Blend(const Image& src, int ox, int oy) {
    for (int y = 0; y < src.height(); ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < src.width(); ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= width_) continue;
            const uint8_t* s = &src.pixels_[(static_cast<size_t>(y) * src.width_ + x) * 4];
            uint8_t* d = &pixels_[(static_cast<size_t>(ty) * width_ + tx) * 4];
            unsigned sa = s[3];
            if (sa == 0) continue;
            unsigned da = d[3];
            unsigned outA = sa + da * (255 - sa) / 255;
            for (int k = 0; k < 3; ++k) {
                unsigned c = (s[k] * sa + d[k] * da * (255 - sa) / 255) / std::max(1u, outA);
                d[k] = static_cast<uint8_t>(std::min(255u, c));
            }
            d[3] = static_cast<uint8_t>(outA);
        }
    }
    ++version_;
}

int Image::CountOpaque(uint8_t minAlpha) const {
    int n = 0;
    for (size_t i = 3; i < pixels_.size(); i += 4)
        if (pixels_[i] >= minAlpha) ++n;
    return n;
}

}  // namespace engine
