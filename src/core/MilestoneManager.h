#pragma once
// The release-milestone gate: content tagged with a milestone shows only when the build's milestone is at
// least that tag.
#include <vector>

#include "src/core/Singleton.h"

namespace nookery {

class MilestoneManager : public QuietPersistentSingleton<MilestoneManager> {
    ENGINE_OBJECT(MilestoneManager, QuietPersistentSingleton<MilestoneManager>)
public:
    enum class Milestone {
        None = 0,
        Legacy = 1,
        TW4 = 2,
        Optimisation_2023 = 3,
        Tech_Update_2023 = 4,
        TW5 = 5,
        MS_20 = 6,
        MS_21 = 7
    };
    ENGINE_NESTED_ENUM(Milestone, None, Legacy, TW4, Optimisation_2023, Tech_Update_2023, TW5, MS_20, MS_21)

    Milestone currentMilestone = Milestone::None;
    bool initialized = false;
    template <class V>
    void Fields(V& v) {
        v("currentMilestone", currentMilestone);
    }

    Milestone CurrentMilestone() const { return currentMilestone; }
    void Init() { initialized = true; }
    void UpdateCurrentMilestone(Milestone newMilestone, bool fromDebug);  // only from the debug panel
    bool CanShowItemCheck(Milestone itemTag);
    bool CanShowFeatureCheck(Milestone featureTag);
    bool CanShowFeatureCheck(Milestone featureTag, const std::vector<Milestone>* omittedMilestones);
    bool CompareTag(Milestone tagToCompare);
    // Also false when the current milestone is one of `omittedMilestones`.
    bool CompareTagWithOmitted(Milestone tagToCompare, const std::vector<Milestone>* omittedMilestones);
};

}  // namespace nookery
