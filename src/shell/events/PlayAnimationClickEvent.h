#pragma once
// A click event whose steps play their animation only once a task is complete (decided when it starts);
// their interaction effect is always left out.
//   { "type": "PlayAnimationClickEvent", "RequiredTask": "TaskPack04", "triggerEvents": ["Steps/Bedroom/Dance"] }
#include "src/progression/UnlockContentTask.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class PlayAnimationClickEvent : public ClickEvent {
    ENGINE_OBJECT(PlayAnimationClickEvent, ClickEvent)
public:
    UnlockContentTask::MainTaskType RequiredTask = UnlockContentTask::MainTaskType::TaskPack00;
    template <class V>
    void Fields(V& v) {
        v("RequiredTask", RequiredTask);
    }
    void AddExtraFunctionsToTriggers() override;
};

}  // namespace nookery
