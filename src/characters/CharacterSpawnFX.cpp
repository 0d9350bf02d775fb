/*
 * Plays a character's arrival in the order sound, particles, wave, skipping each part on its own
 * when its name or reference is missing; Awake looks up the controller that the wave needs.
 */
#include "src/characters/CharacterSpawnFX.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/SpineRigAnimationController.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(CharacterSpawnFX)
ENGINE_METHOD(CharacterSpawnFX, PlaySpawnFX)
ENGINE_METHOD(CharacterSpawnFX, PlaySpawnAnimation)

void CharacterSpawnFX::Awake() {
    if (!animationController) animationController = GetComponent<SpineRigAnimationController>();
    if (!spawnPFX) engine::Log::Error("Missing spawn pfx on " + gameObject()->name);
}

void CharacterSpawnFX::PlaySpawnFX() {
    if (!spawnAudioSoundName.empty()) Quillforge::QFAudioManager::Play(spawnAudioSoundName, spawnAudioBank);
    // Missing sparkles were reported when the character was made; the sound and the wave still play.
    if (spawnPFX) {
        // Stopping first lets a repeated greeting begin from a stopped system instead of one that
        // is still playing.
        spawnPFX->Stop();
        spawnPFX->Play();
    }
    PlaySpawnAnimation();
}

void CharacterSpawnFX::PlaySpawnAnimation() {
    if (animationController) animationController->PlayRandomWave();
}

}  // namespace nookery
