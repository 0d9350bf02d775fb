/*
 * Builds, copies, moves and edits RGBA pixel buffers. Pixels live either in the image's own vector
 * or in outside memory held by an owner, and the pixel methods reach both through one data pointer
 * and byte size. Colours are stored with straight, not premultiplied, alpha. The editing methods
 * raise the version so that users of the pixels can notice a change.
 */
#include "engine/art/Image.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

Image::Image(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4), data_(pixels_.data()),
      size_(pixels_.size()) {
    if (fill != Color32{0, 0, 0, 0}) Fill(fill);  // the buffer starts cleared
}

// The initialisers rely on the declaration order in the class: the clamped sizes come first, then
// the vector, then the pointer into it.
Image::Image(int width, int height, const uint8_t* rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(rgba, rgba + static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4), data_(pixels_.data()),
      size_(pixels_.size()) {}

Image::Image(int width, int height, uint8_t* rgba, std::shared_ptr<void> owner)
    : width_(std::max(0, width)), height_(std::max(0, height)), owner_(std::move(owner)), data_(rgba),
      size_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {}

// Copies through the data pointer, so copying an image over owned outside memory gives one with
// its own vector and no owner.
Image::Image(const Image& other)
    : width_(other.width_), height_(other.height_), pixels_(other.data_, other.data_ + other.size_),
      data_(pixels_.data()), size_(pixels_.size()), version_(other.version_) {}

// Moving a vector keeps its buffer address, so the pointer taken over stays valid. The source is
// left as an empty 0 x 0 image.
Image::Image(Image&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)), owner_(std::move(other.owner_)), data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)), version_(other.version_) {
    other.pixels_.clear();
}

Image& Image::operator=(const Image& other) {
    // The copy is complete before this image changes, so a failed allocation leaves it as it was.
    if (this != &other) *this = Image(other);
    return *this;
}

Image& Image::operator=(Image&& other) noexcept {
    if (this == &other) return *this;
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    owner_ = std::move(other.owner_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    version_ = other.version_;
    return *this;
}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = At(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    ++version_;
}

void Image::Fill(Color32 c) {
    const uint8_t px[4] = {c.r, c.g, c.b, c.a};
    for (size_t i = 0; i + 4 <= size_; i += 4) std::memcpy(data_ + i, px, 4);
    ++version_;
}

void Image::Blend(const Image& src, int ox, int oy) {
    for (int y = 0; y < src.height(); ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < src.width(); ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= width_) continue;
            const uint8_t* s = src.At(x, y);
            uint8_t* d = At(tx, ty);
            unsigned sa = s[3];
            if (sa == 0) continue;
            unsigned da = d[3];
            // Source-over with straight alpha. Source value 100 at alpha 128 over an opaque 200
            // gives alpha 255 and (12800 + 25400) / 255 = 149.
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
    // Starts at byte 3, the alpha of the first pixel.
    int n = 0;
    for (size_t i = 3; i < size_; i += 4)
        if (data_[i] >= minAlpha) ++n;
    return n;
}

}  // namespace engine
