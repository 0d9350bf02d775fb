#pragma once
// Particles and sounds fired by events on a character's animation clips:
//   "events": [ {"time": 0.4, "function": "PlayParticleEffect", "string": "Sparkles"},
//               {"time": 0.4, "function": "PlaySFX", "string": "Chirp"} ]
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "src/core/SerializableDictionary.h"

namespace nookery {

using DictionaryOfStringAndParticleSystem = SerializableDictionary<std::string, engine::Ref<engine::ParticleSystem>>;

class HeroAnimationFXHandler : public engine::Behaviour {
    ENGINE_OBJECT(HeroAnimationFXHandler, engine::Behaviour)
public:
    DictionaryOfStringAndParticleSystem particles;
    std::string AudiobankName;
    template <class V>
    void Fields(V& v) {
        v("particles", particles);
        v("AudiobankName", AudiobankName);
    }

    // An unknown key is logged with the character; nothing plays.
    void PlayParticleEffect(const std::string& particleString);
    void PlaySFX(const std::string& soundString);
};

}  // namespace nookery
