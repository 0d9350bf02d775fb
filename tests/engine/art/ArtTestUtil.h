#pragma once
// Small helpers the art tests share: looking at pixels the way a player would.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/art/Image.h"

namespace arttest {

// A pixel that is clearly coloured, not grey, white or black.
inline bool IsColourful(engine::Color32 c, uint8_t minAlpha = 128) {
    int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return c.a >= minAlpha && hi - lo > 60;
}

inline int CountColourful(const engine::Image& img, uint8_t minAlpha = 128) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (IsColourful(img.GetPixel(x, y), minAlpha)) ++n;
    return n;
}

struct InkBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
    float centerX() const { return (minX + maxX + 1) * 0.5f; }
    float centerY() const { return (minY + maxY + 1) * 0.5f; }
};
// The box around pixels with alpha of at least `minAlpha`.
inline InkBox Ink(const engine::Image& img, uint8_t minAlpha = 128) {
    InkBox b;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.GetPixel(x, y).a >= minAlpha) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
            }
    return b;
}

inline bool SamePixels(const engine::Image& a, const engine::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    return std::equal(a.data(), a.data() + a.byteSize(), b.data());
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        path_ = std::filesystem::temp_directory_path() /
                ("nookery-art-" + tag + "-" + std::to_string(std::rand()) + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace arttest
