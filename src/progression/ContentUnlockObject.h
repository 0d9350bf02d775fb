#pragma once
// A room object that is there only once its task is complete (TaskUnlocked), or only while it is not
// (TaskLocked). Every copy of a room carries its own. The room manager re-checks every one under the active
// room, inactive ones included, after each scene load.
//
//   { "type": "ContentUnlockObject", "requiredTask": "TaskPack05", "itemUnlocksWhen": "TaskUnlocked",
//     "objectStartsDisabled": false }
#include "engine/object/Behaviour.h"
#include "src/progression/UnlockContentTask.h"

namespace nookery {

class ContentUnlockObject : public engine::Behaviour {
    ENGINE_OBJECT(ContentUnlockObject, engine::Behaviour)
public:
    enum class TaskLockedStatus { TaskUnlocked = 0, TaskLocked = 1 };
    ENGINE_NESTED_ENUM(TaskLockedStatus, TaskUnlocked, TaskLocked)

    UnlockContentTask::MainTaskType requiredTask = UnlockContentTask::MainTaskType::TaskPack00;
    bool objectStartsDisabled = false;
    TaskLockedStatus itemUnlocksWhen = TaskLockedStatus::TaskUnlocked;
    template <class V>
    void Fields(V& v) {
        v("requiredTask", requiredTask);
        v("objectStartsDisabled", objectStartsDisabled);
        v("itemUnlocksWhen", itemUnlocksWhen);
    }

    UnlockContentTask::MainTaskType RequiredTask() const { return requiredTask; }
    // TaskUnlocked: the task is complete; TaskLocked: it is not. No task manager or no such task counts as
    // not complete.
    bool ItemUnlocked() const;
    // Sets this object active exactly when the item is unlocked.
    virtual void TryUnlockItem();

    void Awake() override;
    void Start() override;
};

}  // namespace nookery
