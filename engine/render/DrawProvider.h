#pragma once
// The two ways other modules add drawing to the renderer (register them with RenderService::Add*Provider and
// remove them before they die). See DrawItem.h for the items and their order.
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
