/*
 * Finishes a traced picture: child particles play, the outline sprite fades out while the finished
 * one fades in over the same time, and a sound plays. Each part is left out when its particle
 * system, sprite reference or sound name is not set.
 */
#include "src/minigames/fairygarden/LineDrawing.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(LineDrawing)

std::string LineDrawing::ToString() const { return gameObject() ? gameObject()->name : std::string(); }

void LineDrawing::CompleteDrawing() {
    if (auto* particles = GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
    FadeToComplete();
    if (!completedSoundName.empty()) Quillforge::QFAudioManager::Play(completedSoundName, audioBankName);
}

void LineDrawing::FadeToComplete() {
    if (incompleteSprite) engine::Tween::Fade(incompleteSprite.get(), 0.0f, 1.0f);
    if (completeSprite) engine::Tween::Fade(completeSprite.get(), 1.0f, 1.0f);
}

}  // namespace nookery
