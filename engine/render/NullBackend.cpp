/*
 * Keeps a map from texture id to size, so an unknown or destroyed id reads as 0 by 0.
 */
#include "engine/render/NullBackend.h"

namespace engine {

TextureId NullBackend::CreateTexture(int width, int height, bool) {
    if (width <= 0 || height <= 0) return 0;
    TextureId id = next_++;
    sizes_[id] = {width, height};
    return id;
}

Vector2Int NullBackend::TextureSize(TextureId id) const {
    auto it = sizes_.find(id);
    return it == sizes_.end() ? Vector2Int{0, 0} : it->second;
}

void NullBackend::DrawGeometry(TextureId, std::span<const BackendVertex> vertices, std::span<const int> indices,
                               BlendMode, const PixelRect*) {
    ++drawCalls;
    // Without indices, three vertices in a row form a triangle: 6 vertices count as 2.
    triangles += static_cast<int>((indices.empty() ? vertices.size() : indices.size()) / 3);
}

}  // namespace engine
