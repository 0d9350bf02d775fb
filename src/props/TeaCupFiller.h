#pragma once
// An empty tea cup that fills when the tea pot (the decor item "TeaPot") touches it: the full sprite, a
// glug once and the steam. Anything else touching it leaves it empty.
//   { "type": "TeaCupFiller", "thisSpriteRenderer": "#1037/SpriteRenderer", "fullTeaCupSprite": "Kitchen_TeaCup_Full",
//     "audioFilePlayed": "Glug", "audioBankName": "SFX_Common", "pfxSystem": "#1100/ParticleSystem" }
#include <string>

#include "engine/art/Sprite.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace nookery {

class TeaCupFiller : public engine::Behaviour {
    ENGINE_OBJECT(TeaCupFiller, engine::Behaviour)
public:
    static constexpr const char* kTeaPotId = "TeaPot";

    engine::Ref<engine::SpriteRenderer> thisSpriteRenderer;
    engine::Sprite* fullTeaCupSprite = nullptr;
    std::string audioFilePlayed;
    std::string audioBankName;
    engine::Ref<engine::ParticleSystem> pfxSystem;
    template <class V>
    void Fields(V& v) {
        v("thisSpriteRenderer", thisSpriteRenderer);
        v("fullTeaCupSprite", fullTeaCupSprite);
        v("audioFilePlayed", audioFilePlayed);
        v("audioBankName", audioBankName);
        v("pfxSystem", pfxSystem);
    }

    bool IsFull() const { return thisSpriteRenderer && thisSpriteRenderer->sprite == fullTeaCupSprite; }
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace nookery
