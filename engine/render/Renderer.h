#pragma once
// The base of everything drawn in the world from a component: material, sorting layer and order, bounds,
// visibility. Enabled renderers on active objects register with the render service, which asks each for its
// draw items once per camera that sees it (its object's layer in the camera's culling mask, its bounds in
// the camera's view).
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/render/DrawItem.h"

namespace engine {

class Camera;
class Material;
struct CameraView;

class Renderer : public Behaviour {
    ENGINE_OBJECT(Renderer, Behaviour)
public:
    template <class V>
    void Fields(V& v) {
        v("material", sharedMaterial_);
        v("sortingLayer", sortingLayerName_);
        v("sortingOrder", sortingOrder);
    }

    int sortingOrder = 0;

    // Sorting layer by name, id or draw value (its index in the project's list).
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(const std::string& name);
    int sortingLayerID() const;
    void SetSortingLayerID(int id);
    int sortingLayerValue() const;

    // The shared material (null: plain drawing). Reading material() gives this renderer its own copy of the
    // shared material the first time (later reads return that copy); SetMaterial assigns without copying.
    // Copies are owned by the world (a clone of this object shares the copy until it reads material() itself).
    Material* sharedMaterial() const { return sharedMaterial_.get(); }
    void SetSharedMaterial(Material* m);
    Material* material();
    void SetMaterial(Material* m) { SetSharedMaterial(m); }

    // World-space box around what is drawn (zero size at the object's position when nothing is).
    virtual Bounds bounds() const = 0;
    // Seen by some camera in the last frame drawn.
    bool isVisible() const;
    // Would be drawn by the camera: enabled, on an active object, in the culling mask and in view.
    bool IsVisibleFrom(const Camera& camera) const;

    // Fills the batches of this renderer's item for one camera (key, groups, bounds and source are set by the
    // service; an item left without batches is dropped).
    virtual void BuildDrawItem(const CameraView& view, DrawItem& item) = 0;

    void OnEnable() override;
    void OnDisable() override;

    void MarkVisible(uint64_t frame) { visibleFrame_ = frame; }  // by the render service

protected:
    Color MaterialColor() const;  // white without a material

private:
    Ref<Material> sharedMaterial_;
    std::string sortingLayerName_ = "Default";
    bool ownsInstance_ = false;  // run time: sharedMaterial_ is this renderer's own copy
    uint64_t visibleFrame_ = 0;
};

}  // namespace engine
