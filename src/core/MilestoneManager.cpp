/*
 * Decides whether tagged content shows by comparing milestone numbers; the item and feature checks
 * all end in CompareTag, and the omitted list can only turn a pass into a refusal.
 */
#include "src/core/MilestoneManager.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(MilestoneManager)

void MilestoneManager::UpdateCurrentMilestone(Milestone newMilestone, bool fromDebug) {
    if (fromDebug) currentMilestone = newMilestone;
}

bool MilestoneManager::CompareTag(Milestone tag) {
    initialized = true;
    // The enum's numbers set the order: with TW5 (5) current, a TW4 (2) tag passes and an MS_20
    // (6) tag fails.
    return static_cast<int>(currentMilestone) >= static_cast<int>(tag);
}
bool MilestoneManager::CanShowItemCheck(Milestone tag) { return CompareTag(tag); }
bool MilestoneManager::CanShowFeatureCheck(Milestone tag) { return CompareTag(tag); }
bool MilestoneManager::CanShowFeatureCheck(Milestone tag, const std::vector<Milestone>* omitted) {
    return CompareTagWithOmitted(tag, omitted);
}

bool MilestoneManager::CompareTagWithOmitted(Milestone tag, const std::vector<Milestone>* omitted) {
    bool shown = CompareTag(tag);
    if (!omitted || omitted->empty()) return shown;
    return shown && std::find(omitted->begin(), omitted->end(), currentMilestone) == omitted->end();
}

}  // namespace nookery
