/*
 * Gives drawable components their material, sorting layer and visibility, and keeps them on the
 * render service's list while enabled. The layer is held by name; ids and draw values are looked
 * up from it at each call. Visibility compares the frame number left by MarkVisible with the
 * service's current one.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderService.h"
#include "engine/render/SortingLayer.h"

namespace engine {

ENGINE_REGISTER(Renderer)

void Renderer::SetSortingLayerName(const std::string& name) { sortingLayerName_ = name.empty() ? "Default" : name; }

int Renderer::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName_); }

void Renderer::SetSortingLayerID(int id) {
    std::string n = SortingLayer::IDToName(id);
    if (n.empty()) {
        Log::Warning("Renderer on \"" + gameObject()->name + "\": no sorting layer has id " + std::to_string(id) +
                     "; Default used");
        n = "Default";
    }
    sortingLayerName_ = n;
}

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName_); }

void Renderer::SetSharedMaterial(Material* m) {
    sharedMaterial_ = m;
    ownsInstance_ = false;
}

// The copy replaces the shared material and is flagged as owned, so a second read returns it.
// SetSharedMaterial clears the flag, and the next read copies again.
Material* Renderer::material() {
    if (ownsInstance_ && sharedMaterial_) return sharedMaterial_.get();
    Material* copy = sharedMaterial_ ? Material::CreateCopy(*sharedMaterial_) : Material::Create("Default (Instance)");
    sharedMaterial_ = copy;
    ownsInstance_ = true;
    return copy;
}

Color Renderer::MaterialColor() const {
    Material* m = sharedMaterial_.get();
    return m ? m->color : Color::white();
}

bool Renderer::isVisible() const {
    auto* rs = RenderService::TryGet();
    // Frame 0 means never marked: without that test a renderer would count as visible before the
    // first frame, when both numbers are 0.
    return rs && visibleFrame_ != 0 && visibleFrame_ == rs->frameNumber();
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    return isActiveAndEnabled() && camera.Sees(gameObject()->layer) && camera.IsVisible(bounds());
}

void Renderer::OnEnable() { RenderService::Get().AddRenderer(this); }

void Renderer::OnDisable() {
    if (auto* rs = RenderService::TryGet()) rs->RemoveRenderer(this);
}

}  // namespace engine
