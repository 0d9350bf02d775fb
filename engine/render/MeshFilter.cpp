/*
 * Gives a filter a mesh of its own before handing it out for editing.
 */
#include "engine/render/MeshFilter.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(MeshFilter)

Mesh* MeshFilter::mesh() {
    // A use count above 1 means another holder would see the edits, so the mesh is cloned first.
    if (!mesh_)
        mesh_ = std::make_shared<Mesh>();
    else if (mesh_.use_count() > 1)
        mesh_ = std::make_shared<Mesh>(*mesh_);
    return mesh_.get();
}

}  // namespace engine
