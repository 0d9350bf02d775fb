#pragma once
// A plain cupcake that takes sprinkles: when the sprinkle shaker (a child collider of an object showing
// sprinklesSprite) touches it, both sprinkle looks switch on and a sound plays once.
//   { "type": "CupcakeSprinkleCombiner", "sprinklesSprite": "Kitchen_SprinkleShaker",
//     "sprinklesOnCupcakeGO": 1102, "secondSprinklesOnCupcakeGO": 1103, "audioFilePlayed": "Sparkle", "audioBankName": "SFX_Common" }
#include <string>

#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace nookery {

class CupcakeSprinkleCombiner : public engine::Behaviour {
    ENGINE_OBJECT(CupcakeSprinkleCombiner, engine::Behaviour)
public:
    engine::Sprite* sprinklesSprite = nullptr;
    engine::Ref<engine::GameObject> sprinklesOnCupcakeGO;
    engine::Ref<engine::GameObject> secondSprinklesOnCupcakeGO;
    std::string audioFilePlayed;
    std::string audioBankName;
    template <class V>
    void Fields(V& v) {
        v("sprinklesSprite", sprinklesSprite);
        v("sprinklesOnCupcakeGO", sprinklesOnCupcakeGO);
        v("secondSprinklesOnCupcakeGO", secondSprinklesOnCupcakeGO);
        v("audioFilePlayed", audioFilePlayed);
        v("audioBankName", audioBankName);
    }

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace nookery
