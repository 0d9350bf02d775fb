/*
 * Draws one of a kind's sprites at random.
 */
#include "src/minigames/playroom/BouncyBallSettings.h"

#include "engine/base/Random.h"

namespace nookery {

engine::Sprite* BouncyBallSettings::GetRandomSprite() const {
    // An empty list has no index to draw.
    if (sprites.empty()) return nullptr;
    return sprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))];
}

}  // namespace nookery
