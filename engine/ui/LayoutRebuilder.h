#pragma once
// Runs the layout passes (LayoutInterfaces.h) over a rectangle and everything below it. Canvases are laid
// out before event handling and before drawing each frame; call this after changing a layout to read the
// results at once.
namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
};

}  // namespace engine::ui
