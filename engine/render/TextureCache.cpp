/*
 * Hands out back-end textures for images and uploads pixels only when needed. Get drops a stale
 * entry, returns the texture if its version still matches, and otherwise refills or remakes it.
 * Entries hold their images weakly, so the cache keeps no image alive; Collect frees the textures
 * of dead images that nobody asks for again.
 */
#include "engine/render/TextureCache.h"

namespace engine {

void TextureCache::SetBackend(RenderBackend* backend) {
    // Texture ids belong to the back end that made them, so they are destroyed there before the
    // pointer changes. The old back end must still be alive at this point.
    Clear();
    backend_ = backend;
}

void TextureCache::Clear() {
    if (backend_)
        for (auto& [k, e] : entries_) backend_->DestroyTexture(e.id);
    entries_.clear();
}

TextureId TextureCache::Get(const std::shared_ptr<Image>& image, bool silhouette) {
    if (!backend_ || !image || image->empty()) return 0;
    Key key{image.get(), silhouette};
    auto it = entries_.find(key);
    // An entry whose image died while another took its address is stale.
    if (it != entries_.end() && it->second.image.expired()) {
        backend_->DestroyTexture(it->second.id);
        entries_.erase(it);
        it = entries_.end();
    }
    // A new entry has id 0, which forces creation below even when the image's version is 0 too.
    if (it == entries_.end()) it = entries_.emplace(key, Entry{image, 0, 0, 0, 0}).first;
    Entry& e = it->second;
    if (e.id && e.version == image->version()) return e.id;
    if (!e.id || e.width != image->width() || e.height != image->height()) {
        if (e.id) backend_->DestroyTexture(e.id);
        e.id = backend_->CreateTexture(image->width(), image->height(), false);
        e.width = image->width();
        e.height = image->height();
        if (!e.id) {
            // With the entry gone, the next call tries to create the texture again.
            entries_.erase(it);
            return 0;
        }
    }
    // A silhouette is white with the image's own alpha, so only the shape is left.
    if (silhouette) {
        Image white(image->width(), image->height());
        const uint8_t* s = image->data();
        uint8_t* d = white.data();
        for (size_t i = 0; i + 3 < image->byteSize(); i += 4) {
            d[i] = d[i + 1] = d[i + 2] = 255;
            d[i + 3] = s[i + 3];
        }
        backend_->UpdateTexture(e.id, white);
        e.opaque = false;
    } else {
        backend_->UpdateTexture(e.id, *image);
        const uint8_t* p = image->data();
        e.opaque = true;
        // Stops at the first texel whose alpha is not 255.
        for (size_t i = 3; i < image->byteSize() && e.opaque; i += 4) e.opaque = p[i] == 255;
    }
    e.version = image->version();
    ++uploads_;
    return e.id;
}

// Looks at the plain texture, not the silhouette, and uploads nothing, so the answer is false
// until Get has run for the image's current version.
bool TextureCache::IsOpaque(const std::shared_ptr<Image>& image) const {
    if (!image) return false;
    auto it = entries_.find(Key{image.get(), false});
    return it != entries_.end() && it->second.id && it->second.opaque && it->second.version == image->version() &&
           !it->second.image.expired();
}

void TextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            if (backend_) backend_->DestroyTexture(it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
