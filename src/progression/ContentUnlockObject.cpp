/*
 * Shows or hides its object by comparing a task's completion with the wanted state, first in Awake
 * and again at each TryUnlockItem.
 */
#include "src/progression/ContentUnlockObject.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/progression/UnlockContentTaskManager.h"

namespace nookery {

ENGINE_REGISTER(ContentUnlockObject)

bool ContentUnlockObject::ItemUnlocked() const {
    bool complete = false;
    if (UnlockContentTaskManager::Available())
        if (UnlockContentTask* task = UnlockContentTaskManager::Instance()->GetTask(requiredTask))
            complete = task->IsComplete();
    return itemUnlocksWhen == TaskLockedStatus::TaskUnlocked ? complete : !complete;
}

void ContentUnlockObject::TryUnlockItem() { gameObject()->SetActive(ItemUnlocked()); }

void ContentUnlockObject::Awake() { TryUnlockItem(); }

void ContentUnlockObject::Start() {
    // Overrides an unlocked result from Awake: the object stays hidden until a later TryUnlockItem
    // or another caller activates it.
    if (objectStartsDisabled) gameObject()->SetActive(false);
}

}  // namespace nookery
