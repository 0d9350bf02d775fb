/*
 * Collects the sprite shown by each listed renderer, keeping a null entry for an empty reference
 * so positions still match the list.
 */
#include "src/minigames/framework/ChallengeSpriteList.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(ChallengeSpriteList)

std::vector<engine::Sprite*> ChallengeSpriteList::GetSprites() const {
    std::vector<engine::Sprite*> out;
    out.reserve(sprites.size());
    for (const auto& r : sprites) out.push_back(r ? r->sprite : nullptr);
    return out;
}

}  // namespace nookery
