/*
 * Takes listeners off the step clones while the click event starts. The task is asked only then,
 * so completing it later changes nothing for clones already set up.
 */
#include "src/shell/events/PlayAnimationClickEvent.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/progression/UnlockContentTaskManager.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(PlayAnimationClickEvent)

void PlayAnimationClickEvent::AddExtraFunctionsToTriggers() {
    UnlockContentTaskManager* tasks =
        UnlockContentTaskManager::IfAvailable();
    UnlockContentTask* task = tasks ? tasks->GetTask(RequiredTask) : nullptr;
    if (!task) engine::Log::Error("Missing task for {}", engine::EnumName(RequiredTask));
    // A task that cannot be found counts as not complete, so the animation is taken off as well.
    bool keepAnimation = task && task->IsComplete();
    for (auto& step : triggerEventInstances) {
        if (!step) continue;
        step->onTrigger.Remove(step.get(), &Step::InteractObject);
        if (!keepAnimation) step->onTrigger.Remove(step.get(), &Step::PlayAnimation);
    }
}

}  // namespace nookery
