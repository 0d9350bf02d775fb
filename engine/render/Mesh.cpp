/*
 * Measures, checks and loads triangle meshes. The reader runs Problem on what it has loaded, so a
 * mesh with bad indices does not come out of a file.
 */
#include "engine/render/Mesh.h"

#include <string>

#include "engine/reflect/FieldIO.h"

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return Bounds({}, {});
    // Starting from the first vertex keeps the local origin out of the box when the mesh lies away
    // from it.
    Bounds b(vertices[0], {});
    for (auto& v : vertices) b.Encapsulate(v);
    return b;
}

std::string Mesh::Problem() const {
    // Only the first fault found is reported; 7 indices, for example, fail here before their
    // values are looked at.
    if (triangles.size() % 3 != 0)
        return "has " + std::to_string(triangles.size()) + " triangle indices, not a multiple of 3";
    for (int i : triangles)
        if (i < 0 || i >= vertexCount())
            return "has a triangle index " + std::to_string(i) + " outside its " + std::to_string(vertexCount()) +
                   " vertices";
    return {};
}

bool EngineRead(const nlohmann::json& j, std::shared_ptr<Mesh>& mesh, ReadContext& ctx) {
    if (j.is_null()) {
        mesh.reset();
        return true;
    }
    if (!j.is_object()) {
        ctx.Error("expected a mesh object, got " + JsonTypeName(j));
        return false;
    }
    auto m = std::make_shared<Mesh>();
    // On failure the caller's mesh keeps its old value, because it is replaced only at the end.
    if (!ReadValue(j, *m, ctx)) return false;
    std::string problem = m->Problem();
    // Bad indices are reported, yet the read succeeds and yields an empty mesh rather than null.
    if (!problem.empty()) {
        ctx.Error("the mesh " + problem + "; it is left empty");
        m->Clear();
    }
    mesh = std::move(m);
    return true;
}

}  // namespace engine
