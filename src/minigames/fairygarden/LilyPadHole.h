#pragma once
// A hole in the pond the shape of one lily pad, showing the same picture; it sparkles when its pad lands.
//   { "type": "LilyPadHole", "spriteRenderer": "#12/SpriteRenderer", "particle": "#13/ParticleSystem",
//     "matchingLilyPad": "#10/LilyPad" }
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace nookery {

class LilyPad;

class LilyPadHole : public engine::Behaviour {
    ENGINE_OBJECT(LilyPadHole, engine::Behaviour)
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<LilyPad> matchingLilyPad;
    template <class V>
    void Fields(V& v) {
        v("spriteRenderer", spriteRenderer);
        v("particle", particle);
        v("matchingLilyPad", matchingLilyPad);
    }

    // Joins the pond's list of holes.
    void OnEnable() override;
};

}  // namespace nookery
