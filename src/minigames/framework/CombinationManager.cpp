/*
 * Matches two objects against the recipe list and announces a hit through events the manager also
 * listens to itself. CheckForCombination raises CombinationMade, whose handler spawns the
 * particles, and remembers the recipe; its sound waits until PlaySoundOnAsset raises
 * InstrumentPlayed. The remembered recipe is a pointer into assets, so that list must not be
 * resized after a match.
 */
#include "src/minigames/framework/CombinationManager.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(CombinationManager)

void CombinationManager::Awake() {
    Singleton<CombinationManager>::Awake();
    CombinationMade.Add(this, &CombinationManager::PlayParticles);
    InstrumentPlayed.Add(this, &CombinationManager::PlaySound);
}

InteractiveObject* CombinationManager::CheckForCombination(InteractiveObject* obj1, InteractiveObject* obj2) {
    if (!obj1 || !obj2) return nullptr;
    engine::Sprite* s1 = obj1->GetSprite();
    engine::Sprite* s2 = obj2->GetSprite();
    for (const CombinationAsset& recipe : assets) {
        int count = 0;
        for (const auto& ingredient : recipe.objectsToCombine) {
            if (!ingredient) continue;
            engine::Sprite* s = ingredient->GetSprite();
            // Sprites are compared by pointer. The first ingredient showing either object's sprite
            // makes count 1, the second makes it 2, which ends the search.
            if (s == s1 || s == s2) ++count;
            if (count >= 2) {
                CombinationMade.Invoke(&recipe, obj2->transform()->position());
                assetToPlaySound = &recipe;
                return recipe.resultObject.get();
            }
        }
    }
    return nullptr;
}

// The recipe's own particles win over defaultParticles; with neither set nothing is spawned. The
// copy is placed at particlePosition, not at the position sent with the event.
void CombinationManager::PlayParticles(const CombinationAsset* asset, engine::Vector3) {
    engine::ParticleSystem* templ = asset && asset->combinationParticles ? asset->combinationParticles.get()
                                                                         : defaultParticles.get();
    if (!templ) return;
    engine::GameObject* made = engine::Instantiate(templ->gameObject(), particlePosition, engine::Quaternion::identity());
    made->SetActive(true);
    auto* particles = made->GetComponent<engine::ParticleSystem>();
    if (particles) particles->Play();
    // The copy lives for one particle duration, or goes with no delay if it has no particle
    // system.
    engine::Destroy(made, particles ? particles->main.duration : 0.0f);
}

void CombinationManager::PlaySoundOnAsset() { InstrumentPlayed.Invoke(assetToPlaySound); }

void CombinationManager::PlaySound(const CombinationAsset* asset) {
    if (!asset) return;
    Quillforge::QFAudioManager::Play(asset->soundToPlay, audioBankName, false, 1.0f, 0.1f);
}

std::string CombinationManager::GetClip() const { return assetToPlaySound ? assetToPlaySound->soundToPlay : ""; }

}  // namespace nookery
