#pragma once
// The two ways other modules add drawing to the renderer (register them with RenderService::Add*Provider and
// remove them before they die). See DrawItem.h for the items and their order.
//
// A world provider, e.g. a particle system drawing one quad per particle:
//   void CollectWorldItems(const Camera& cam, std::vector<DrawItem>& out) override {
//       if (!cam.Sees(gameObject()->layer) || !cam.IsVisible(bounds)) return;
//       DrawItem& item = out.emplace_back();
//       item.key = {SortingLayer::GetLayerValueFromName("Foreground"), sortingOrder, transform()->position(),
//                   GetInstanceID()};
//       item.bounds = bounds;
//       item.source = this;                       // names the item in frame records
//       DrawBatch& b = item.AddBatch({sprite->imagePtr()}, BlendMode::Additive);
//       for (auto& p : particles) b.AddQuad(p.corners, p.color);   // corners in world units
//   }
// An overlay provider, e.g. a canvas: vertices in screen pixels (bottom-left origin), items drawn in the
// order emitted, `clip` for masks and scroll views:
//   void CollectOverlayItems(std::vector<DrawItem>& out) override {
//       DrawItem& panel = out.emplace_back();
//       panel.clip = Rect(100, 100, 400, 300);
//       panel.AddBatch({textImage}).AddQuad(corners, Color::white());
//   }
// Note that AddBatch returns a reference into the item's batch list: add the next batch after filling it.
#include <vector>

#include "engine/render/DrawItem.h"

namespace engine {

class Camera;

// A source of world items besides the renderer components (particles, world-space canvases). Asked once per
// camera per frame; it should skip what the camera does not see (Camera::cullingMask, Camera::IsVisible) and
// set each item's key (layer value, order, point, sequence) and, ideally, its bounds.
class WorldDrawProvider {
public:
    virtual ~WorldDrawProvider() = default;
    virtual void CollectWorldItems(const Camera& camera, std::vector<DrawItem>& out) = 0;
};

// A source of screen-space items drawn after every camera, onto the screen (the UI canvas). Providers are drawn
// by `overlayOrder()` (lower first; equal orders in the order they were added); each provider's items in the
// order it emits them. An item's `clip` limits it to a rectangle of the screen.
class OverlayDrawProvider {
public:
    virtual ~OverlayDrawProvider() = default;
    virtual int overlayOrder() const { return 0; }
    virtual void CollectOverlayItems(std::vector<DrawItem>& out) = 0;
};

}  // namespace engine
