#pragma once
// Draws the mesh of the MeshFilter on the same object, in local units through the object's transform:
// vertex colours (white without) times the material's colour, textured with the material's main texture
// (offset and scale applied) when it has one.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    ENGINE_OBJECT(MeshRenderer, Renderer)
public:
    Bounds bounds() const override;
    void BuildDrawItem(const CameraView& view, DrawItem& item) override;
};

}  // namespace engine
