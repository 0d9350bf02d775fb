#pragma once
// The sprite catalogue: the art recipes of assets/art/*.json, drawn lazily, each the first time its name
// is asked for (Sprite::Find), at the recipe's pixel size. It is the sprite resolver from start-up on, so
// the game only names sprites. A malformed file or entry is logged once (naming the file and sprite) and
// skipped; its name then shows the magenta placeholder.
#include <string>
#include <vector>

#include "engine/art/ArtRecipe.h"

namespace engine {

class Sprite;

class SpriteCatalogue {
public:
    // The resolver: the named sprite drawn from its recipe, a placeholder for a malformed one, or null
    // when no recipe has the name.
    static Sprite* Resolve(const std::string& name);
    // Makes this catalogue the sprite resolver again (it is from start-up on).
    static void Install();

    static bool Has(const std::string& name);
    static const ArtRecipe* Recipe(const std::string& name);
    static std::vector<std::string> Names();  // sorted
    // Recipes from JSON text ({"sprites": {...}}) without a file (tests, tools); `source` names it in log
    // lines. Returns how many were added. They survive Reload().
    static int AddFromText(const std::string& jsonText, const std::string& source);
    // Forgets the recipe files (read again on next use, also when the assets folder changes). Sprites
    // already drawn keep their pictures.
    static void Reload();
};

}  // namespace engine
