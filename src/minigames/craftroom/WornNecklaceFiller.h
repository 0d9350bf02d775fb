#pragma once
// The necklace a character wears: it copies the beads of a finished necklace, place by place.
//   { "type": "WornNecklaceFiller", "stringRenderer": "#1/SpriteRenderer", "stringSprite": "Bead_WornString",
//     "beadRenderers": ["#2/SpriteRenderer", ...] }
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace nookery {

class WornNecklaceFiller : public engine::Behaviour {
    ENGINE_OBJECT(WornNecklaceFiller, engine::Behaviour)
public:
    engine::Ref<engine::SpriteRenderer> stringRenderer;
    engine::Sprite* stringSprite = nullptr;
    std::vector<engine::Ref<engine::SpriteRenderer>> beadRenderers;
    template <class V>
    void Fields(V& v) {
        v("stringRenderer", stringRenderer);
        v("stringSprite", stringSprite);
        v("beadRenderers", beadRenderers);
    }

    void PutNewNecklaceOn(const std::vector<engine::SpriteRenderer*>& beads);
};

}  // namespace nookery
