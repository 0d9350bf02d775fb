#pragma once
// Draws art recipes: each layer at its size, placed and turned on the sprite's canvas, anti-aliased.
#include <optional>
#include <vector>

#include "engine/art/ArtRecipe.h"
#include "engine/art/Image.h"

namespace engine {

class RecipeRasterizer {
public:
    // The recipe's picture; nullopt (logged, naming the recipe file and sprite) when nothing of it can be
    // drawn. A layer that fails is logged and left out.
    static std::optional<Image> Draw(const ArtRecipe& recipe);
    // The recipe's physics shape in local units for an image drawn from it; empty for the default box.
    static std::vector<std::vector<Vector2>> PhysicsShape(const ArtRecipe& recipe, const Image& image);
};

}  // namespace engine
