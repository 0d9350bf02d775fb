#pragma once
// Textures made from images on the current back end: one per image (and one for its silhouette when asked),
// uploaded again when the image's version changes, remade when its size changes, and freed once the image is
// gone or the back end is replaced.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/art/Image.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class TextureCache {
public:
    void SetBackend(RenderBackend* backend);  // forgets every texture of the previous one

    // The texture showing the image now; 0 for an empty image or when the back end failed.
    TextureId Get(const std::shared_ptr<Image>& image, bool silhouette = false);
    // The image's texture is up to date and every texel of it is opaque.
    bool IsOpaque(const std::shared_ptr<Image>& image) const;
    // Frees the textures of images that no longer exist.
    void Collect();
    void Clear();

    size_t size() const { return entries_.size(); }
    int uploads() const { return uploads_; }  // texture uploads so far (tests: refresh on change only)

private:
    struct Key {
        const Image* image;
        bool silhouette;
        bool operator<(const Key& o) const { return image != o.image ? image < o.image : silhouette < o.silhouette; }
    };
    struct Entry {
        std::weak_ptr<Image> image;
        TextureId id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;
    };
    RenderBackend* backend_ = nullptr;
    std::map<Key, Entry> entries_;
    int uploads_ = 0;
};

}  // namespace engine
