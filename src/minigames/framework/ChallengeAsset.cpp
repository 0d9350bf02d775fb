/*
 * Tracks the progress of one minigame's tiers: the tier number and a rewarded flag per tier come
 * from preferences, while step progress stays in memory. Initialize has to run first, since it
 * reads the number and gives each tier its flag; until then Reward and UnReward do nothing.
 * Afterwards GetChallenge hands out the tier in play, and both resets go over the whole tier list.
 */
#include "src/minigames/framework/ChallengeAsset.h"

#include <algorithm>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFPlayerPrefs.h"

namespace nookery {
ENGINE_REGISTER(ChallengeAsset)

void ChallengeAsset::Challenge::Initialize(const std::string& keyPrefix) {
    prefix = keyPrefix;
    prefKey = prefix + "/" + std::to_string(challengeTier);
    rewarded = std::make_shared<ObservablePrefBool>(prefKey, false);
}

bool ChallengeAsset::Challenge::IsChallengeComplete() const {
    // Steps are not saved, so after a restart a rewarded tier has open steps again; the flag keeps
    // it counted as complete.
    if (Rewarded()) return true;
    return std::all_of(challengeSteps.begin(), challengeSteps.end(), [](const ChallengeStep& s) { return s.complete; });
}

void ChallengeAsset::Challenge::Reward() {
    if (rewarded) rewarded->SetValue(true);
}

void ChallengeAsset::Challenge::UnReward() {
    if (!rewarded) return;
    rewarded->SetValue(false);
    rewarded->Save();  // also when it was already false: the reset is on disk either way
}

int ChallengeAsset::Challenge::GetChallengeStep() const {
    return static_cast<int>(
        std::count_if(challengeSteps.begin(), challengeSteps.end(), [](const ChallengeStep& s) { return s.complete; }));
}

void ChallengeAsset::Challenge::ClearSteps() {
    for (auto& s : challengeSteps) s.complete = false;
    completionReported = false;
}

void ChallengeAsset::Initialize() {
    prefKey = engine::EnumName(id);
    currentTier = Quillforge::QFPlayerPrefs::GetInt(prefKey, 0);
    for (auto& tier : challengeTiers) tier.Initialize(kPrefixRoot + prefKey);
}

ChallengeAsset::Challenge* ChallengeAsset::GetChallenge() {
    if (currentTier < 0 || currentTier >= static_cast<int>(challengeTiers.size())) return nullptr;
    return &challengeTiers[static_cast<size_t>(currentTier)];
}

void ChallengeAsset::ResetChallenge() {
    for (auto& tier : challengeTiers) {
        tier.ClearSteps();
        tier.UnReward();
    }
}

void ChallengeAsset::ResetStage() {
    for (auto& tier : challengeTiers) {
        if (tier.IsChallengeComplete()) continue;
        auto& steps = tier.challengeSteps;
        // At least 1, because a size of 0 would never advance start. With five steps and size 2
        // the stages are 0-1, 2-3 and 4; if only step 3 is open, step 2 is cleared with it and the
        // rest stay done.
        size_t size = static_cast<size_t>(std::max(1, tier.resetStageSize));
        for (size_t start = 0; start < steps.size(); start += size) {
            size_t end = std::min(steps.size(), start + size);
            bool open = std::any_of(steps.begin() + static_cast<long>(start), steps.begin() + static_cast<long>(end),
                                    [](const ChallengeStep& s) { return !s.complete; });
            if (open)
                for (size_t i = start; i < end; ++i) steps[i].complete = false;
        }
    }
}

}  // namespace nookery
