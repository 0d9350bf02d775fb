/*
 * Logs a completed task with its reward room and icon key, and hides the panel by deactivating its
 * object.
 */
#include "src/progression/RewardSequenceAnimationPanel.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(RewardSequenceAnimationPanel)

void RewardSequenceAnimationPanel::RewardSequence(const engine::AssetReference& rewardIcon, RewardRoom rewardRoom,
                                                  UnlockContentTaskTypes::MainTaskType completedTask) {
    // Scoped enumerations do not turn into text by themselves, so both go through EnumName before
    // they are joined.
    engine::Log::Info("Reward sequence for " + engine::EnumName(completedTask) + " to " + engine::EnumName(rewardRoom) +
                      " with " + rewardIcon.key);
}

void RewardSequenceAnimationPanel::Hide() { gameObject()->SetActive(false); }

}  // namespace nookery
