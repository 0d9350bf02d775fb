#pragma once
// What the renderer draws: draw items, each a sortable unit of one or more batches of triangles.
//
// World items (from renderers and world providers) hold vertices in world units; the service projects them
// through each camera, so perspective, viewports and render textures need nothing from the maker of the item.
// Overlay items (screen-space providers such as the UI canvas) hold vertices in screen pixels, origin at the
// bottom-left, y up; their z is ignored.
//
// Order of world items within one camera, compared front to back over the key path (enclosing sorting groups
// first, then the item's own key): sorting layer value, then sorting order, then distance from the camera
// (farther first), then sequence (creation order). Items with equal keys keep the order they were added in.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/art/Image.h"
#include "engine/base/Math.h"
#include "engine/object/Ref.h"

namespace engine {

class RenderTexture;

enum class BlendMode { Alpha, Additive, None };

// Texture coordinates run from (0, 0) at the image's top-left to (1, 1) at its bottom-right. Values outside
// 0..1 repeat the texture (the service splits triangles at the seams).
struct DrawVertex {
    Vector3 position;
    Color color = Color::white();
    Vector2 uv;
};

// The texture of a batch: an image (uploaded and refreshed when its version changes), a render texture, or
// neither (vertex colours only). `silhouette` draws the image's shape in white (tinted by vertex colours).
struct DrawTexture {
    std::shared_ptr<Image> image;
    Ref<RenderTexture> renderTexture;
    bool silhouette = false;
};

struct DrawBatch {
    DrawTexture texture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  // triangles; empty: the vertices taken three at a time
    BlendMode blend = BlendMode::Alpha;

    // Appends a quad given its corners bottom-left, bottom-right, top-right, top-left and their colour; the
    // texture rectangle `uv` is (u0, v0, u1, v1) in the convention above (defaults to the whole texture).
    void AddQuad(const Vector3 corners[4], Color color, Vector4 uv = {0, 0, 1, 1});
    void AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
    int triangleCount() const;
};

struct SortKey {
    int layer = 0;         // sorting layer value (SortingLayer::GetLayerValueFromName)
    int order = 0;         // sorting order within the layer
    Vector3 point;         // world point whose distance from the camera breaks ties (farther first)
    int64_t sequence = 0;  // creation order (renderers use their instance id)
    float depth = 0;       // filled by the service for each camera
};

struct DrawItem {
    SortKey key;
    std::vector<SortKey> groups;     // enclosing sorting groups, outermost first (filled for renderers;
                                     // providers: RenderService::SortingGroupsOf)
    std::optional<Bounds> bounds;    // world items: culled against the camera's view when set
    std::optional<Rect> clip;        // screen pixels (bottom-left origin): drawn only inside
    std::vector<DrawBatch> batches;  // drawn in order
    const Object* source = nullptr;  // the renderer or provider object, for frame records and tests
    std::string label;               // name in frame records (the source's object name when empty)

    DrawBatch& AddBatch(DrawTexture texture = {}, BlendMode blend = BlendMode::Alpha);
};

}  // namespace engine
