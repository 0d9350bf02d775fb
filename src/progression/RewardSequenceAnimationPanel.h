#pragma once
// The reward-sequence panel: after a task is completed, the next load of the overworld flies the reward's
// picture to the room where the reward now stands. The room HUD and the minigame trigger hide it.
//
// Scene set-up: one object under the panel manager's canvas, inactive at start.
//   { "type": "RewardSequenceAnimationPanel" }
#include "engine/base/Enum.h"
#include "src/shell/ui/panels/Panel.h"
#include "engine/resources/Resources.h"
#include "src/progression/TaskTypes.h"

namespace nookery {

// Shown and hidden by its own operations, not through the panel manager's stacking.
class RewardSequenceAnimationPanel : public Panel {
    ENGINE_OBJECT(RewardSequenceAnimationPanel, Panel)
public:
    // Where a task's reward flies to (stored as int in the task asset).
    enum class RewardRoom {
        Undefined = 0,
        Overworld = 1,
        Garden = 2,
        Playroom = 3,
        Bathroom = 4,
        Kitchen = 5,
        MusicRoom = 6,
        CraftsRoom = 7,
        Bedroom = 8
    };
    ENGINE_NESTED_ENUM(RewardRoom, Undefined, Overworld, Garden, Playroom, Bathroom, Kitchen, MusicRoom, CraftsRoom,
                       Bedroom)

    // Plays the whole reward of a completed task: the icon's flight to its room, the room switch, the pan to
    // the unlocked object and the outfit tutorials. The task manager calls it on the first overworld load
    // after the completion.
    virtual void RewardSequence(const engine::AssetReference& rewardIcon, RewardRoom rewardRoom,
                                UnlockContentTaskTypes::MainTaskType completedTask);
    // Deactivates the panel's object.
    void Hide() override;
};

}  // namespace nookery
