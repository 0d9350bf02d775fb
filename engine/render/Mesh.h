#pragma once
// A run-time mesh: vertices in local units, optional texture coordinates (v up: (0, 0) is the texture's
// bottom-left) and colours (one per vertex each, or none), and triangles as vertex index triples.
// In scene files (a MeshFilter's "mesh"):
//   { "vertices": [[0,0,0], [1,0,0], [0,1,0]], "uv": [[0,0], [1,0], [0,1]], "colors": ["#FF0000", ...],
//     "triangles": [0, 1, 2] }
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Math.h"

namespace engine {

class ReadContext;

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    template <class V>
    void Fields(V& v) {
        v("vertices", vertices);
        v("uv", uv);
        v("colors", colors);
        v("triangles", triangles);
    }

    void Clear();
    void SetVertices(std::vector<Vector3> v) { vertices = std::move(v); }
    void SetUVs(std::vector<Vector2> u) { uv = std::move(u); }
    void SetColors(std::vector<Color> c) { colors = std::move(c); }
    void SetTriangles(std::vector<int> t) { triangles = std::move(t); }
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    Bounds bounds() const;  // local box around the vertices
    // Empty when the mesh can be drawn; otherwise what is wrong with it (index out of range, ...).
    std::string Problem() const;
};

// A MeshFilter's mesh field: an inline mesh object, or null.
bool EngineRead(const nlohmann::json& j, std::shared_ptr<Mesh>& mesh, ReadContext& ctx);

}  // namespace engine
