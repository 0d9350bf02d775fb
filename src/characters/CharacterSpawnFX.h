#pragma once
// The greeting when a character arrives in a room: a sound, sparkles and a wave.
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace nookery {

class SpineRigAnimationController;

class CharacterSpawnFX : public engine::Behaviour {
    ENGINE_OBJECT(CharacterSpawnFX, engine::Behaviour)
public:
    std::string spawnAudioBank;
    std::string spawnAudioSoundName;
    engine::Ref<engine::ParticleSystem> spawnPFX;
    engine::Ref<SpineRigAnimationController> animationController;  // the one on this object when unset
    template <class V>
    void Fields(V& v) {
        v("spawnAudioBank", spawnAudioBank);
        v("spawnAudioSoundName", spawnAudioSoundName);
        v("spawnPFX", spawnPFX);
        v("animationController", animationController);
    }

    // Sound, sparkles (when there are any) and a random wave.
    void PlaySpawnFX();
    void PlaySpawnAnimation();  // only the wave

    void Awake() override;
};

}  // namespace nookery
