#pragma once
// An RGBA image in memory (8 bits a channel, rows top to bottom): what art recipes rasterise to,
// what textures are made from, what screenshots and camera frames are read into.
#include <cstdint>
#include <memory>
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
    // `width` × `height` RGBA pixels used where they are, in memory that `owner` keeps alive and that
    // this image alone reads and writes (a cached picture mapped from its file).
    Image(int width, int height, uint8_t* rgba, std::shared_ptr<void> owner);
    Image(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(const Image& other);
    Image& operator=(Image&& other) noexcept;
    ~Image() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t byteSize() const { return size_; }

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
    uint8_t* At(int x, int y) { return data_ + (static_cast<size_t>(y) * width_ + x) * 4; }
    const uint8_t* At(int x, int y) const { return data_ + (static_cast<size_t>(y) * width_ + x) * 4; }

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;   // the pixels, unless `owner_` holds them
    std::shared_ptr<void> owner_;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    uint64_t version_ = 1;
};

}  // namespace engine
