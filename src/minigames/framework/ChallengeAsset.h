#pragma once
// A minigame's photo challenge: one data asset per minigame under assets/data/Challenges/. Each tier is a
// short list of steps that play completes; a complete tier can be rewarded with the asset's photo. Only the
// rewarded flag persists ("Challenges/<id>/<tier>"); step progress lives in memory for the run.
//
//   { "type": "ChallengeAsset", "id": "FeedBunno", "roomName": "Kitchen", "challengeImage": "Photo_FeedBunno",
//     "challengeTiers": [ { "hintShowType": "Quantity", "heroID": "Bunno", "challengeTier": 0,
//       "mustCompleteInOrder": false, "challengeSteps": [ { "sprite": "Food_Apple" } ] } ] }
#include <memory>
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/resources/Asset.h"
#include "src/characters/CharacterTypes.h"
#include "src/core/ObservablePref.h"
#include "src/minigames/framework/MinigameID.h"
#include "src/shell/rooms/RoomNames.h"

namespace nookery {

// How the hint panel shows a challenge.
enum class HintShowType { Default = 0, Quantity = 1, Complete = 2, Custom = 3 };
ENGINE_ENUM(HintShowType, Default, Quantity, Complete, Custom)

// One block the block-building game asks for.
struct BlockChallenge {
    std::string blockName;
    engine::Vector2 blockPosition;
    template <class V>
    void Fields(V& v) {
        v("blockName", blockName);
        v("blockPosition", blockPosition);
    }
};

// One thing a challenge asks for; `complete` is run-time progress, never saved.
struct ChallengeStep {
    engine::Sprite* sprite = nullptr;
    std::string gameObjectName;
    engine::Ref<engine::Material> matchingMaterial;
    engine::Color matchingColour;
    std::vector<BlockChallenge> matchingBlocks;
    HeroCharacterID specificCharacterID = HeroCharacterID::Bunno;
    int buttonIntIndex = 0;
    int quantity = 0;  // carried, not read: the quantity hint shows one cell per step
    bool complete = false;
    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
        v("gameObjectName", gameObjectName);
        v("matchingMaterial", matchingMaterial);
        v("matchingColour", matchingColour);
        v("matchingBlocks", matchingBlocks);
        v("specificCharacterID", specificCharacterID);
        v("buttonIntIndex", buttonIntIndex);
        v("quantity", quantity);
    }
    // The step's sprite name, or "" without one.
    std::string SpriteName() const { return sprite ? sprite->name() : std::string(); }
};

class ChallengeAsset : public engine::Asset {
    ENGINE_OBJECT(ChallengeAsset, engine::Asset)
public:
    static constexpr const char* kPrefixRoot = "Challenges/";

    // One tier of the challenge.
    class Challenge {
    public:
        HintShowType hintShowType = HintShowType::Default;
        HeroCharacterID heroID = HeroCharacterID::Bunno;
        engine::Sprite* heroCharacter = nullptr;
        std::vector<ChallengeStep> challengeSteps;
        engine::Sprite* bigHintOverride = nullptr;
        int challengeTier = 0;
        bool mustCompleteInOrder = false;
        int resetStageSize = 1;
        template <class V>
        void Fields(V& v) {
            v("hintShowType", hintShowType);
            v("heroID", heroID);
            v("heroCharacter", heroCharacter);
            v("challengeSteps", challengeSteps);
            v("bigHintOverride", bigHintOverride);
            v("challengeTier", challengeTier);
            v("mustCompleteInOrder", mustCompleteInOrder);
            v("resetStageSize", resetStageSize);
        }

        // Run time: "Challenges/<id>", "<prefix>/<tier>" and the saved flag under it.
        std::string prefix;
        std::string prefKey;
        std::shared_ptr<ObservablePrefBool> rewarded;
        bool completionReported = false;  // the success record of this completion has been sent

        void Initialize(const std::string& keyPrefix);
        // Rewarded, or every step complete (a tier without steps is complete).
        bool IsChallengeComplete() const;
        void Reward();
        void UnReward();
        bool Rewarded() const { return rewarded && rewarded->Value(); }
        // How many steps are complete.
        int GetChallengeStep() const;
        // Every step open again (and a later completion reported anew).
        void ClearSteps();

        HintShowType GetHintShowType() const { return hintShowType; }
        HeroCharacterID HeroID() const { return heroID; }
        std::vector<ChallengeStep>& ChallengeSteps() { return challengeSteps; }
        const std::vector<ChallengeStep>& ChallengeSteps() const { return challengeSteps; }
        bool MustCompleteInOrder() const { return mustCompleteInOrder; }
    };

    MinigameID id = MinigameID::FeedBunno;
    RoomNames roomName = RoomNames::Kitchen;
    engine::Sprite* challengeImage = nullptr;
    std::vector<Challenge> challengeTiers;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("roomName", roomName);
        v("challengeImage", challengeImage);
        v("challengeTiers", challengeTiers);
    }

    // Run time.
    std::string prefKey;  // the id's value name, under which the current tier is kept
    int currentTier = 0;

    // Reads the current tier and binds every tier's rewarded flag.
    void Initialize();
    // The current tier, or null when the stored tier is outside the list.
    Challenge* GetChallenge();
    ChallengeAsset* GetChallengeAsset() { return this; }
    MinigameID ID() const { return id; }
    RoomNames RoomName() const { return roomName; }
    engine::Sprite* ChallengeImage() const { return challengeImage; }
    // Every tier: steps cleared and the photo taken back.
    void ResetChallenge();
    // Clears the stages of open tiers that hold an open step.
    void ResetStage();
};

}  // namespace nookery
