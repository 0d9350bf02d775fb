#pragma once
// Binds one subtask to something the child does with a room object (a step that fires or becomes enabled,
// a hold, a spawn, a sprite change, a minigame played, a dunk, a character brought in). The room's lookup of
// an object's versions matches subtask objects on the object's name and `Subtask`.
//
//   { "type": "UnlockSubTaskObject", "Subtask": "Football" }
#include "engine/object/Behaviour.h"
#include "src/progression/UnlockContentTask.h"

namespace nookery {

class UnlockSubTaskObject : public engine::Behaviour {
    ENGINE_OBJECT(UnlockSubTaskObject, engine::Behaviour)
public:
    // What sets a subtask component off.
    enum class SubtaskTriggerType {
        TriggerOnEventEnable = 0,
        TriggerOnEventActivated = 1,
        TriggerOnObjectHeld = 2,
        TriggerOnObjectSpawned = 3,
        TriggerOnSpriteChanged = 4,
        TriggerOnPlayedMinigame = 5,
        TriggerOnDunked = 6,
        TriggerOnCharacterEnterRoom = 7
    };
    ENGINE_NESTED_ENUM(SubtaskTriggerType, TriggerOnEventEnable, TriggerOnEventActivated, TriggerOnObjectHeld,
                       TriggerOnObjectSpawned, TriggerOnSpriteChanged, TriggerOnPlayedMinigame, TriggerOnDunked,
                       TriggerOnCharacterEnterRoom)

    UnlockContentTask::SubTaskType Subtask = UnlockContentTask::SubTaskType::UNDEFINED;
    template <class V>
    void Fields(V& v) {
        v("Subtask", Subtask);
    }
};

}  // namespace nookery
