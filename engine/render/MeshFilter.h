#pragma once
// Holds the mesh a MeshRenderer on the same object draws. Copies of the object share the mesh until one of
// them asks for mesh(), which gives that filter its own copy first.
#include <memory>

#include "engine/object/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
    ENGINE_OBJECT(MeshFilter, Component)
public:
    template <class V>
    void Fields(V& v) {
        v("mesh", mesh_);
    }

    // This filter's own mesh to edit (made empty when there is none).
    Mesh* mesh();
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
