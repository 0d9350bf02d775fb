#pragma once
// A group of sprite renderers whose pictures together answer a challenge (the beads on a string, the
// stickers on a page), read at once for ChallengeManager::ProgressChallengeSpriteList.
//   { "type": "ChallengeSpriteList", "sprites": ["#31/SpriteRenderer", "#32/SpriteRenderer"] }
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace nookery {

class ChallengeSpriteList : public engine::Behaviour {
    ENGINE_OBJECT(ChallengeSpriteList, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    template <class V>
    void Fields(V& v) {
        v("sprites", sprites);
    }
    // Their current pictures, in order; null where a renderer shows none (or is gone).
    std::vector<engine::Sprite*> GetSprites() const;
};

}  // namespace nookery
