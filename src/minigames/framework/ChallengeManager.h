#pragma once
// The persistent keeper of every minigame's photo challenge: loads the assets of "Challenges" once, takes
// every progress report of the minigames, refreshes the hint bubble and hint panel, plays the step, whole
// challenge and reset particles, counts photos per room and overall, starts the unboxing and resets.
//
// Main scene: { "type": "ChallengeManager", "pawPrintImageArray": ["Paw_Kitchen", ...],
//               "completeStepParticle": "#31/ParticleSystem", ... }
#include <optional>
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/base/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/Singleton.h"
#include "src/minigames/framework/ChallengeAsset.h"

namespace nookery {

class ChallengeManager : public PersistentSingleton<ChallengeManager> {
    ENGINE_OBJECT(ChallengeManager, PersistentSingleton<ChallengeManager>)
public:
    using Challenge = ChallengeAsset::Challenge;
    static constexpr const char* kAssetFolder = "Challenges";
    static constexpr const char* kHintTag = "ChallengeHint";
    static constexpr const char* kHintPositionTag = "HintInstantiatePosition";

    engine::Ref<engine::ParticleSystem> completeStepParticle;
    engine::Ref<engine::ParticleSystem> completeFullChallengeParticle;
    engine::Ref<engine::ParticleSystem> resetChallengeParticle;
    std::vector<engine::Sprite*> pawPrintImageArray;  // by room value
    template <class V>
    void Fields(V& v) {
        v("completeStepParticle", completeStepParticle);
        v("completeFullChallengeParticle", completeFullChallengeParticle);
        v("resetChallengeParticle", resetChallengeParticle);
        v("pawPrintImageArray", pawPrintImageArray);
    }

    std::vector<ChallengeAsset*> challenges;
    int completedStepNumber = 0;
    int currentStepNumber = -1;

    void Start() override;  // the particle instances

    // ---- Loading and queries ----
    // Every asset of "Challenges"; faulty ones are logged with their file and left out.
    void InitializeChallenges();
    // The same from a given list (tests and tools).
    void InitializeChallenges(const std::vector<ChallengeAsset*>& assets);
    ChallengeAsset* GetChallengeByID(MinigameID id);
    std::vector<ChallengeAsset*> GetChallengesByRoom(RoomNames room);
    int GetTotalCompletedChallenges();
    int GetTotalChallengesCount();
    bool CheckRoomCompletion(ChallengeAsset* asset);
    // The current minigame's room: its photos as "complete/total", its name term and paw picture.
    std::string GetChallengeNumber();
    std::string GetChallengeRoomName();
    engine::Sprite* GetChallengePawImage();
    std::vector<std::string> GetGameObjectNames(Challenge* challenge);
    std::vector<std::string> GetSpriteNames(Challenge* challenge);
    // For each name the challenge asks for, the first item named so (or "<name> (<type>)").
    template <class T>
    std::vector<T*> GetChallengeObjects(Challenge* challenge, const std::vector<T*>& compareList);

    // ---- Progress ----
    void ProgressChallengeGiveItem(Challenge* challenge, engine::Sprite* sprite,
                                   std::optional<HeroCharacterID> hero = std::nullopt);
    void ProgressChallengeGiveItemToSpecificHero(Challenge* challenge, engine::Sprite* sprite,
                                                 std::optional<HeroCharacterID> hero = std::nullopt);
    bool ProgressChallengeSpriteList(Challenge* challenge, const std::vector<engine::Sprite*>& sprites);
    void ProgressChallengeSpriteRendererList(Challenge* challenge,
                                             const std::vector<engine::SpriteRenderer*>& renderers);
    void ProgressChallengeByMaterial(Challenge* challenge, const engine::Material* material);
    void ProgressChallengeByColouredSprite(Challenge* challenge, engine::Sprite* sprite, engine::Color colour);
    void ProgressChallengeByInstantiatedGameObject(Challenge* challenge, const engine::GameObject* object);
    void ProgressChallengeByInstantiatedGameObjectDuplicates(Challenge* challenge, const engine::GameObject* object,
                                                             int stepIndex);
    void ProgressChallengeByInt(Challenge* challenge, int value);
    void ProgressChallengeByComplete(Challenge* challenge);
    void ProgressChallengeColourCheck(Challenge* challenge, const std::string& colour);
    void ProgressChallengeByStep(Challenge* challenge, int index);
    void CheckCompletion(Challenge* challenge) { Reconfigure(challenge); }

    // ---- Display and reward ----
    void Reconfigure(Challenge* challenge);
    // Starts the unboxing of the current minigame's photo when its challenge is complete and not rewarded.
    bool TryBeginUnboxing(bool exiting);
    void PlayStepCompleteParticle(int completedStep, Challenge* challenge);
    void SetParticleLocationsToHintPanel();
    void EnteredMinigame() { SetParticleLocationsToHintPanel(); }

    // ---- Resets ----
    bool ResetChallenge(Challenge* challenge);
    void ResetStage(MinigameID id);
    void ResetCurrentStepNumber() { currentStepNumber = -1; }
    void ResetAllChallenges();
    void ForceCompleteAllChallenges() {}

private:
    void EnsureLoaded();
    // The walk shared by most reports: completes eligible matching steps, then refreshes.
    template <class Match>
    bool Walk(Challenge* challenge, bool honourOrder, Match match);
    static bool Eligible(const Challenge& c, size_t index, bool honourOrder);
    void PlayAt(engine::ParticleSystem* particle);
    RoomNames CurrentRoom() const;

    bool loaded_ = false;
    engine::Ref<engine::ParticleSystem> stepInstance_, fullInstance_, resetInstance_;
};

template <class T>
std::vector<T*> ChallengeManager::GetChallengeObjects(Challenge* challenge, const std::vector<T*>& compareList) {
    std::vector<T*> out;
    for (const std::string& name : GetGameObjectNames(challenge)) {
        T* found = nullptr;
        for (T* item : compareList)
            if (item && item->name == name) {
                found = item;
                break;
            }
        if (!found)
            for (T* item : compareList)
                if (item && item->name == name + " (" + engine::ShortTypeName(typeid(T)) + ")") {
                    found = item;
                    break;
                }
        if (found) out.push_back(found);
    }
    return out;
}

}  // namespace nookery
