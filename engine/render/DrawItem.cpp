/*
 * Fills the triangle lists of a draw item: AddBatch opens an empty batch, and the two shape
 * methods append vertices with indices that refer to them.
 */
#include "engine/render/DrawItem.h"

namespace engine {

void DrawBatch::AddQuad(const Vector3 corners[4], Color color, Vector4 uv) {
    // Indices start from the vertices already present, so many shapes fit in one batch: a second
    // quad has base 4 and adds 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(vertices.size());
    // The bottom corners take uv.w because v grows downwards in the image.
    vertices.push_back({corners[0], color, {uv.x, uv.w}});
    vertices.push_back({corners[1], color, {uv.z, uv.w}});
    vertices.push_back({corners[2], color, {uv.z, uv.y}});
    vertices.push_back({corners[3], color, {uv.x, uv.y}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void DrawBatch::AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    for (int i : {0, 1, 2}) indices.push_back(base + i);
}

int DrawBatch::triangleCount() const {
    // Once the batch holds one index, vertices added without indices no longer count.
    return static_cast<int>((indices.empty() ? vertices.size() : indices.size()) / 3);
}

DrawBatch& DrawItem::AddBatch(DrawTexture texture, BlendMode blend) {
    DrawBatch& b = batches.emplace_back();
    b.texture = std::move(texture);
    b.blend = blend;
    return b;
}

}  // namespace engine
