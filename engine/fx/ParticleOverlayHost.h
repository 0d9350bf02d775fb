#pragma once
// The hook between particle systems and the UI canvas (engine/ui): particles under a canvas are drawn by the
// canvas, in screen space, among its own items. The UI module:
//   1. makes its canvas implement ParticleOverlayHost;
//   2. installs a finder once, e.g. at start-up:
//        ParticleSystemRenderer::SetOverlayHostFinder([](const GameObject& go) -> ParticleOverlayHost* {
//            return go.GetComponentInParent<Canvas>();   // null when not under a screen-space canvas
//        });
//   3. in its CollectOverlayItems, at the place in its hierarchy where a held renderer's object sits, calls
//        renderer->BuildOverlayItems(worldToScreen, out);
//      with the matrix that takes the canvas hierarchy's world points to screen pixels (bottom-left origin).
// Renderers add and remove themselves (when enabled, disabled, or moved under or out of the canvas); while a
// renderer has a host it draws nowhere else.
namespace engine {

class ParticleSystemRenderer;

class ParticleOverlayHost {
public:
    virtual ~ParticleOverlayHost() = default;
    virtual void AddParticleRenderer(ParticleSystemRenderer* renderer) = 0;
    virtual void RemoveParticleRenderer(ParticleSystemRenderer* renderer) = 0;
};

}  // namespace engine
