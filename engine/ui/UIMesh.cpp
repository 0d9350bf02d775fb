/*
 * Appends vertices and index triples to a mesh; AddQuad shares four vertices between its two
 * triangles.
 */
#include "engine/ui/UIMesh.h"

namespace engine::ui {

int UIMesh::AddVertex(Vector2 position, Color color, Vector2 uv) {
    vertices.push_back({{position.x, position.y, 0}, color, uv});
    return static_cast<int>(vertices.size()) - 1;
}

void UIMesh::AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void UIMesh::AddQuad(Vector2 min, Vector2 max, Color color, Vector4 uv) {
    // y grows upward while v runs down from the image's top, so the min corner takes uv.w, 1 by
    // default.
    int a = AddVertex(min, color, {uv.x, uv.w});
    int b = AddVertex({max.x, min.y}, color, {uv.z, uv.w});
    int c = AddVertex(max, color, {uv.z, uv.y});
    int d = AddVertex({min.x, max.y}, color, {uv.x, uv.y});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

}  // namespace engine::ui
