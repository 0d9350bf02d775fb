/*
 * Turns the neighbouring filter's mesh into one batch of world-space triangles. The mesh is only
 * read, through sharedMesh, so drawing does not trigger the copy that MeshFilter::mesh makes.
 * Indices are checked on each build because game code can change the arrays at any time.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer)

Bounds MeshRenderer::bounds() const {
    auto* f = GetComponent<MeshFilter>();
    Transform* t = transform();
    // With nothing to measure, the box shrinks to a point at the object's position.
    if (!f || !f->sharedMesh() || f->sharedMesh()->vertices.empty()) return Bounds(t->position(), {});
    const Mesh& m = *f->sharedMesh();
    // Transforming each vertex, rather than the corners of the local box, keeps the world box
    // tight when the object is rotated.
    Bounds b(t->TransformPoint(m.vertices[0]), {});
    for (auto& v : m.vertices) b.Encapsulate(t->TransformPoint(v));
    return b;
}

void MeshRenderer::BuildDrawItem(const CameraView&, DrawItem& item) {
    auto* f = GetComponent<MeshFilter>();
    if (!f || !f->sharedMesh()) return;
    const Mesh& m = *f->sharedMesh();
    if (m.triangles.empty()) return;
    std::string problem = m.Problem();
    if (!problem.empty()) {
        // The key joins the instance id and the problem, so each renderer reports a given fault
        // once instead of every frame.
        Log::Once(LogLevel::Error, "mesh:" + std::to_string(GetInstanceID()) + ":" + problem,
                  "Mesh on \"" + gameObject()->name + "\" " + problem + "; not drawn");
        return;
    }
    Material* mat = sharedMaterial();
    Color tint = MaterialColor();
    Sprite* tex = mat ? mat->mainTexture : nullptr;
    Vector2 off = mat ? mat->mainTextureOffset : Vector2{};
    Vector2 sc = mat ? mat->mainTextureScale : Vector2{1, 1};
    // Coordinates that do not match the vertices one to one drop the texture, and the mesh is
    // drawn in plain colours.
    bool hasUv = tex && m.uv.size() == m.vertices.size();
    bool hasColors = m.colors.size() == m.vertices.size();
    DrawBatch& b = item.AddBatch(hasUv ? DrawTexture{tex->imagePtr()} : DrawTexture{});
    Transform* t = transform();
    b.vertices.reserve(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        DrawVertex v;
        v.position = t->TransformPoint(m.vertices[i]);
        v.color = (hasColors ? m.colors[i] : Color::white()) * tint;
        // Mesh v runs up and batch v runs down, so the result is flipped after scale and offset: v
        // 0.25 with scale 2 and offset 0.1 gives 1 - 0.6 = 0.4.
        if (hasUv) v.uv = {off.x + m.uv[i].x * sc.x, 1 - (off.y + m.uv[i].y * sc.y)};
        b.vertices.push_back(v);
    }
    // The indices fit unchanged because the batch is new and its vertices keep the mesh's order.
    b.indices = m.triangles;
}

}  // namespace engine
