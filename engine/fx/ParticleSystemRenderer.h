#pragma once
// Draws the particle system on its object: one quad a particle, oldest first (the newest on top), facing the
// camera, `size` units across along the longer side of its sprite (or texture-sheet tile), turned by the
// particle's rotation and tinted by its colour times the material's. Without a sprite each particle is a soft
// white dot. The item sorts like a sprite renderer's: sorting layer, sorting order, then depth.
//
// Where it draws:
//   - under a UI canvas: on the canvas, in screen space (ParticleOverlayHost.h: the UI hands the renderer to
//     its canvas, which draws it among its own items);
//   - otherwise, renderSpace World: in the world, through every camera that sees the object's layer
//     (a WorldDrawProvider of the render service);
//   - otherwise, renderSpace Overlay: over everything on the screen after the cameras, taking the system's
//     world units as screen pixels (bottom-left origin), ordered among overlays by sortingOrder.
#include <functional>
#include <memory>

#include "engine/art/Sprite.h"
#include "engine/base/Enum.h"
#include "engine/render/DrawProvider.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;
class ParticleOverlayHost;

enum class ParticleBlendMode { Alpha, Additive };
ENGINE_ENUM(ParticleBlendMode, Alpha, Additive)

enum class ParticleRenderSpace { World, Overlay };
ENGINE_ENUM(ParticleRenderSpace, World, Overlay)

class ParticleSystemRenderer : public Renderer, public WorldDrawProvider, public OverlayDrawProvider {
    ENGINE_OBJECT(ParticleSystemRenderer, Renderer)
public:
    Sprite* sprite = nullptr;
    ParticleBlendMode blendMode = ParticleBlendMode::Alpha;
    ParticleRenderSpace renderSpace = ParticleRenderSpace::World;
    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
        v("blendMode", blendMode);
        v("renderSpace", renderSpace);
    }

    ParticleSystem* system() const;
    // The canvas drawing it, or null.
    ParticleOverlayHost* overlayHost() const;

    // The particles' quads, with their world corners mapped through `worldToScreen` (screen pixels, bottom-left
    // origin). For the canvas that draws it; the overlay mode passes the identity.
    void BuildOverlayItems(const Matrix4x4& worldToScreen, std::vector<DrawItem>& out);

    // Renderer.
    Bounds bounds() const override;
    void BuildDrawItem(const CameraView& view, DrawItem& item) override;
    // WorldDrawProvider / OverlayDrawProvider.
    void CollectWorldItems(const Camera& camera, std::vector<DrawItem>& out) override;
    int overlayOrder() const override { return sortingOrder; }
    void CollectOverlayItems(std::vector<DrawItem>& out) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The UI module installs this: the canvas an object is under (null when none). Asked when the renderer is
    // enabled and each frame after LateUpdate, so moving a system under or out of a canvas takes effect.
    using HostFinder = std::function<ParticleOverlayHost*(const GameObject&)>;
    static void SetOverlayHostFinder(HostFinder finder);
    // A host that goes away while holding renderers lets them go (hosts that are engine objects need not:
    // a destroyed host is noticed).
    void ReleaseHost(ParticleOverlayHost* host);

    // The soft dot drawn for particles without a sprite.
    static const std::shared_ptr<Image>& DefaultDot();

private:
    void RefreshHost();
    void SetHost(ParticleOverlayHost* host);
    void FillBatches(DrawItem& item, const Matrix4x4* toScreen) const;

    ParticleOverlayHost* host_ = nullptr;
    Ref<Object> hostLife_;  // set when the host is an engine object
    bool hostIsObject_ = false;
};

}  // namespace engine
