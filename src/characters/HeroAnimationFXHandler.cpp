/*
 * Turns named events from animation clips into effects: particles come from this component's own
 * dictionary, sounds go to the audio manager with the component's bank name.
 */
#include "src/characters/HeroAnimationFXHandler.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(HeroAnimationFXHandler)
ENGINE_METHOD(HeroAnimationFXHandler, PlayParticleEffect)
ENGINE_METHOD(HeroAnimationFXHandler, PlaySFX)

void HeroAnimationFXHandler::PlayParticleEffect(const std::string& particleString) {
    auto it = particles.find(particleString);
    // A key whose particle reference is empty counts as missing too, so Play is not reached
    // through a null reference.
    if (it == particles.end() || !it->second) {
        engine::Log::Error("HeroAnimationFXHandler on \"" + gameObject()->name + "\": PlayParticleEffect: no particles \"" +
                           particleString + "\"");
        return;
    }
    it->second->Play();
}

void HeroAnimationFXHandler::PlaySFX(const std::string& soundString) {
    Quillforge::QFAudioManager::Play(soundString, AudiobankName);
}

}  // namespace nookery
