#pragma once
// An RGBA image in memory (8 bits a channel, rows top to bottom): what art recipes rasterise to,
// what textures are made from, what screenshots and camera frames are read into.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});
    // A copy of `width` × `height` RGBA pixels.
    Image(int width, int height, const uint8_t* rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    size_t byteSize() const { return pixels_.size(); }

    Color32 GetPixel(int x, int y) const;  // transparent outside the image
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    // Alpha-blends `src` onto this image with its top-left corner at (x, y).
    void Blend(const Image& src, int x, int y);
    // Counts pixels whose alpha is at least `minAlpha`.
    int CountOpaque(uint8_t minAlpha = 1) const;

    // Bumped on every change, so textures made from the image know to refresh.
    uint64_t version() const { return version_; }
    void Touch() { ++version_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
