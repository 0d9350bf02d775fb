// Particle systems under a screen-space overlay canvas draw with the canvas (in its hierarchy order);
// under camera and world canvases they draw in the world as usual.
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
const bool installed = [] {
    ParticleSystemRenderer::SetOverlayHostFinder([](const GameObject& go) -> ParticleOverlayHost* {
        Canvas* c = go.GetComponentInParent<Canvas>();
        Canvas* root = c ? c->rootCanvas() : nullptr;
        return root && root->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay ? root : nullptr;
    });
    return true;
}();
}  // namespace
}  // namespace engine::ui
