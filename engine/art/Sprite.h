#pragma once
// A sprite: an image with pixels-per-unit, a pivot and an outline for physics, interned by name (one
// Sprite per name, so identity and name comparisons agree). Sprites named in scenes come from the art
// catalogue (assets/art/); an unknown name gives a visible magenta placeholder and one log line.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/art/Image.h"
#include "engine/base/Math.h"

namespace engine {

class ReadContext;

class Sprite {
public:
    // The interned sprite of that name: made by the catalogue on first use; a placeholder when unknown.
    static Sprite* Find(const std::string& name);
    // Registers (or replaces the image of) a sprite made by code.
    static Sprite* Create(const std::string& name, std::shared_ptr<Image> image, float pixelsPerUnit = 100.0f,
                          Vector2 pivot = {0.5f, 0.5f});
    static Sprite* Existing(const std::string& name);  // no catalogue lookup, no placeholder
    // The magenta placeholder under that name, without a log line (for callers that logged already);
    // a sprite already made under the name is returned as it is.
    static Sprite* Placeholder(const std::string& name);
    // The catalogue plugs in here: it makes the named sprite or returns null.
    using Resolver = std::function<Sprite*(const std::string& name)>;
    static void SetResolver(Resolver r);
    static void ClearAll();

    const std::string& name() const { return name_; }
    const Image& image() const { return *image_; }
    const std::shared_ptr<Image>& imagePtr() const { return image_; }
    int width() const { return image_->width(); }
    int height() const { return image_->height(); }
    float pixelsPerUnit() const { return ppu_; }
    Vector2 pivot() const { return pivot_; }  // 0..1 from the bottom-left
    Rect rect() const { return {0, 0, float(width()), float(height())}; }
    // Local bounds in world units around the pivot (z extent 0).
    Bounds bounds() const;
    // Outline polygons in local units, for colliders made from the sprite; a box around the opaque
    // pixels unless the recipe or code sets it. Worked out on first use: most sprites get no collider.
    const std::vector<std::vector<Vector2>>& physicsShape() const;
    void SetPhysicsShape(std::vector<std::vector<Vector2>> shape);
    // Sets the shape to be worked out from the image on first use; an empty result gives the default box.
    using ShapeMaker = std::function<std::vector<std::vector<Vector2>>(const Image& image)>;
    void SetPhysicsShapeMaker(ShapeMaker maker);
    // Nine-slice border in pixels (x left, y bottom, z right, w top): the corners keep their size and the
    // edges and centre stretch when the UI draws the sprite sliced. Zero when the sprite is not sliced.
    Vector4 border() const { return border_; }
    void SetBorder(Vector4 border);
    bool isPlaceholder() const { return placeholder_; }
    void SetImage(std::shared_ptr<Image> image);

    Sprite(std::string name, std::shared_ptr<Image> image, float ppu, Vector2 pivot);

private:
    void ComputeDefaultShape() const;
    void ResetShape();
    std::string name_;
    std::shared_ptr<Image> image_;
    float ppu_;
    Vector2 pivot_;
    mutable std::vector<std::vector<Vector2>> shape_;
    mutable bool shapeReady_ = false;
    mutable ShapeMaker shapeMaker_;
    Vector4 border_;
    bool placeholder_ = false;
    friend Sprite* MakePlaceholder(const std::string& name);
};

// Fields of type Sprite* are written as the sprite's name (null for none).
bool EngineRead(const nlohmann::json& j, Sprite*& sprite, ReadContext& ctx);

}  // namespace engine
