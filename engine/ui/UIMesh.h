#pragma once
// The triangles a graphic draws, in its rectangle's local units, with one texture. The canvas turns them
// into the renderer's draw batches (world or screen positions, tints, clip rectangles).
#include <vector>

#include "engine/render/DrawItem.h"

namespace engine::ui {

struct UIMesh {
    DrawTexture texture;
    std::vector<DrawVertex> vertices;  // positions in the graphic's local space (z 0)
    std::vector<int> indices;

    // A quad from `min` to `max` with the texture rectangle uv = (u0, v0, u1, v1), v from the image's top.
    void AddQuad(Vector2 min, Vector2 max, Color color, Vector4 uv = {0, 0, 1, 1});
    int AddVertex(Vector2 position, Color color, Vector2 uv);
    void AddTriangle(int a, int b, int c);
    bool empty() const { return indices.empty(); }
    void Clear() { *this = UIMesh{}; }
};

// What a graphic needs to know of its canvas while it builds its mesh.
struct UIMeshContext {
    float pixelsPerUnit = 1;  // screen pixels per local unit (the canvas scale factor)
    float referencePixelsPerUnit = 100;
};

}  // namespace engine::ui
