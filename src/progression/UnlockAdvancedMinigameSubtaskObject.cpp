#include "src/progression/UnlockAdvancedMinigameSubtaskObject.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/progression/SubtaskManager.h"

namespace nookery {

ENGINE_REGISTER(UnlockAdvancedMinigameSubtaskObject)

void UnlockAdvancedMinigameSubtaskObject::OnEnable() {
    // Nothing removes this on disable: every enable adds one more subscription.
    if (SubtaskManager* subtasks = SubtaskManager::Instance()) {
        subtasks->onTasksRefresh.Add(this, &UnlockAdvancedMinigameSubtaskObject::ConfigureMinigame);
        ++subscriptions_;
    }
}

void UnlockAdvancedMinigameSubtaskObject::ConfigureMinigame() {
    // While the related minigame is the running one, its end event runs the completion attempt.
}

void UnlockAdvancedMinigameSubtaskObject::CorrectMinigameSelectedCheck(MinigameID id) {
    if (id != relatedMinigame) return;
    StartRoutine(StopListeningAtEndOfFrame());
}

engine::Routine UnlockAdvancedMinigameSubtaskObject::StopListeningAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    if (SubtaskManager::Available() && subscriptions_ > 0) {
        SubtaskManager::Instance()->onTasksRefresh.Remove(this,
                                                          &UnlockAdvancedMinigameSubtaskObject::ConfigureMinigame);
        --subscriptions_;
    }
}

}  // namespace nookery
