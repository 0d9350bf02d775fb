#pragma once
// An art recipe: how one placeholder sprite is drawn (an emoji glyph, a shape with fill, outline and
// label, a PNG file, or layers of these), and the sprite's pixel size, pixels-per-unit, pivot,
// nine-slice border and physics shape. Read from the entries of assets/art/*.json.
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/art/ShapeRaster.h"
#include "engine/base/Math.h"

namespace engine {

struct ArtLabel {
    std::string text;                          // empty: no label
    Color color = {0.10f, 0.10f, 0.14f, 1.0f};
    int size = 0;                              // pixels; 0: sized to the shape
    bool bold = true;
};

struct ArtLayer {
    enum class Kind { Emoji, Shape, File };
    Kind kind = Kind::Shape;
    std::string emoji;          // Emoji: the glyph (UTF-8)
    std::string fallbackLabel;  // Emoji: shown on a bright tile when the glyph cannot be drawn
    std::string file;           // File: a PNG under assets/art/
    ShapeSpec shape;            // Shape
    ArtLabel label;             // Shape: text drawn inside it
    Vector2 offset;             // pixels from the sprite's centre to the layer's, y up
    Vector2Int size;            // pixels; {0, 0}: the whole sprite
    float rotation = 0;         // degrees, counter-clockwise
};

enum class PhysicsShapeMode { Box, Auto, Points };

struct ArtRecipe {
    std::string name;
    std::string file;            // the recipe file, for log lines
    uint64_t sourceHash = 0;     // of the entry as written: what the picture is made from
    Vector2Int size;             // pixels; {0, 0}: the PNG's own size for a file, else 128 x 128
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};   // 0..1 from the bottom-left
    Vector4 border;              // nine-slice: left, bottom, right, top in pixels
    PhysicsShapeMode physics = PhysicsShapeMode::Box;
    std::vector<std::vector<Vector2>> physicsPoints;  // Points: polygons, 0..1 from the bottom-left
    std::vector<ArtLayer> layers;                      // drawn first to last; one for a single-kind recipe
};

class ArtRecipes {
public:
    // One entry of a recipe file. On a malformed entry: nullopt and `error` says what is wrong (one line).
    // Fields it does not know are reported in `warnings` and ignored.
    static std::optional<ArtRecipe> Parse(const std::string& name, const nlohmann::json& entry,
                                          const std::string& file, std::string& error,
                                          std::vector<std::string>& warnings);
};

}  // namespace engine
