#pragma once
// Anti-aliased filled shapes for placeholder art: rectangles, rounded rectangles, circles, ellipses and
// polygons, filled with a colour or a two-colour gradient, with an optional outline drawn inside the edge.
#include <vector>

#include "engine/art/Image.h"
#include "engine/base/Math.h"

namespace engine {

enum class ShapeKind { Rect, RoundedRect, Circle, Ellipse, Polygon };
enum class GradientDirection { None, Vertical, Horizontal };

struct ShapeFill {
    Color color = Color::white();  // the only colour, or the gradient's top (vertical) / left (horizontal) end
    Color color2 = Color::white();
    GradientDirection gradient = GradientDirection::None;
};

struct ShapeSpec {
    ShapeKind kind = ShapeKind::Rect;
    float cornerRadius = 0;        // pixels, rounded rectangles
    std::vector<Vector2> points;   // polygons: 0..1 across the box, from the bottom-left, y up
    ShapeFill fill;
    Color outlineColor = Color::clear();
    float outlineWidth = 0;        // pixels
};

class ShapeRaster {
public:
    // The shape drawn to fill a width x height box (a circle takes the largest that fits, centred).
    static Image Draw(const ShapeSpec& shape, int width, int height);
};

}  // namespace engine
