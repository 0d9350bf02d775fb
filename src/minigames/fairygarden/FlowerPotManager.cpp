/*
 * Takes the pot from seed to flower. PlantSeed shows the seed's picture at the planted place and
 * size and keeps the plant picture and particle for later; GrowSeed starts the Grow routine, which
 * waits and then swaps the picture. Start must have run first, because Grow puts back the position
 * and scale recorded there.
 */
#include "src/minigames/fairygarden/FlowerPotManager.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFExtensions.h"
#include "src/minigames/fairygarden/PlantSeed.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/tutorials/FTUManager.h"

namespace nookery {
ENGINE_REGISTER(FlowerPotManager)

using Quillforge::QFAudioManager;

namespace {
// Reports the sprite the renderer holds at the moment of the call, so the order of the call and a
// sprite change matters. Without a challenge manager, a sprite or a running minigame it does
// nothing.
void ReportShown(engine::SpriteRenderer* renderer) {
    ChallengeManager* challenges = ChallengeManager::IfAvailable();
    if (!challenges || !renderer || !renderer->sprite || !Minigame::Available()) return;
    challenges->ProgressChallengeSpriteList(Minigame::Instance()->GetChallenge(), {renderer->sprite});
}
}  // namespace

void FlowerPotManager::Start() {
    ReportShown(plantRenderer.get());
    if (plantRenderer) {
        originalPosition = plantRenderer->transform()->position();
        originalSize = plantRenderer->transform()->localScale();
    }
}

void FlowerPotManager::SetTrigger(const std::string& trigger) {
    if (animationController && animationController->animator) animationController->animator->SetTrigger(trigger);
}

void FlowerPotManager::PlantSeed(nookery::PlantSeed* seed) {
    if (!seed) return;
    // Seed particles go off and pot particles on while a seed lies in the soil; Grow turns both
    // round.
    for (const auto& p : seedParticles)
        if (p) p->SetActive(false);
    if (potParticles) potParticles->SetActive(true);
    if (animationController) SetTrigger(animationController->tailSprinkleTrigger);
    QFAudioManager::Play(loopdeloopSound, audioBankName);
    QFAudioManager::Play(plantItemSound, audioBankName);

    currentSeedContained = seed;
    const PlantSeedParam& kind = seed->currentPlantSeedParams;
    if (plantRenderer) {
        plantRenderer->sprite = kind.seedSprite;
        plantRenderer->transform()->SetPosition(plantedPosition);
        plantRenderer->transform()->SetLocalScale(plantedSize);
    }
    flowerToGrow = kind.plantSprite;
    particleToPlay = kind.particle;
    if (!shownFTU) {
        if (FTUManager* ftu = FTUManager::IfAvailable()) ftu->ShowFTU(MinigameID::GrowPlants, true);
        // Set even when no FTU manager was there, so the hint gets a single chance per pot object.
        shownFTU = true;
    }
}

void FlowerPotManager::GrowSeed() {
    QFAudioManager::Play(plantWateringSound, audioBankName);
    StartRoutine(Grow());
}

engine::Routine FlowerPotManager::Grow() {
    // A missing clip counts as 0 s (the audio manager logs it).
    const auto* entry = QFAudioManager::GetClip(plantWateringSound, audioBankName);
    float length = entry && entry->clip ? entry->clip->length() : 0.0f;
    // Growth starts halfway through the watering sound: a 3 s clip gives a wait of 1.5 s, a
    // missing one gives none.
    co_await engine::Seconds{length / 2};
    for (const auto& p : seedParticles)
        if (p) p->SetActive(true);
    if (potParticles) potParticles->SetActive(false);
    if (animationController) SetTrigger(animationController->growFlowersTrigger);
    QFAudioManager::Play(alrightSound, audioBankName);
    QFAudioManager::Play(plantGrowSound, audioBankName);
    // Sounds, particles and the animation have been started by now, so a pot without a plant
    // renderer misses only the picture and its particle.
    if (!plantRenderer) co_return;
    plantRenderer->transform()->SetPosition(originalPosition);
    plantRenderer->transform()->SetLocalScale(originalSize);
    ReportShown(plantRenderer.get());
    // The plant and its particle are read after the wait, so a seed planted during it decides what
    // grows.
    plantRenderer->sprite = flowerToGrow;
    if (particleToPlay) particleToPlay->Play();
}

void FlowerPotManager::ChangeToRandomFlowerPot() {
    // With no pictures listed the pot keeps the one it has; RandomItem is never handed an empty
    // list.
    if (flowerPotRenderer && !flowerPots.empty())
        flowerPotRenderer->sprite = Quillforge::QFExtensions::RandomItem(flowerPots);
}

}  // namespace nookery
