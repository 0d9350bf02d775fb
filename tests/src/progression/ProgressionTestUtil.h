#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/Game.h"
#include "src/progression/RewardSequenceAnimationPanel.h"

namespace nookery {

// A reward panel that remembers what it was asked to play.
class RecordingRewardPanel : public RewardSequenceAnimationPanel {
    ENGINE_OBJECT_INLINE(RecordingRewardPanel, RewardSequenceAnimationPanel)
public:
    struct Call {
        std::string icon;
        RewardRoom room;
        UnlockContentTaskTypes::MainTaskType task;
    };
    std::vector<Call> calls;
    void RewardSequence(const engine::AssetReference& icon, RewardRoom room,
                        UnlockContentTaskTypes::MainTaskType task) override {
        calls.push_back({icon.key, room, task});
    }
};

}  // namespace nookery

namespace progressiontest {

// Pins the wall clock for the test's life.
struct PinnedClock {
    explicit PinnedClock(engine::CivilTime local) { engine::Clock::SetFixed(engine::Clock::FromLocal(local)); }
    ~PinnedClock() { engine::Clock::SetFixed(std::nullopt); }
    void AdvanceHours(double h) { engine::Clock::Advance(std::chrono::milliseconds(static_cast<long long>(h * 3600000))); }
};

// A task asset under "Tasks/<name>".
inline void Task(const std::string& name, const std::string& fields) {
    engine::Resources::LoadAssetFromText("Tasks/" + name, R"({"type": "UnlockContentTask", )" + fields + "}");
}

// The main-scene managers (room manager included) with these task templates, the task panel and a
// recording reward panel, in the Playroom; "Overworld" is a scene with its Room.
inline std::string ManagersScene(const std::vector<std::string>& templates, int maxActive = 3,
                                 const std::string& extraObjects = "") {
    engine::SceneManager::RegisterSceneSource(
        "Overworld", R"({"objects": [ {"id": 1, "name": "Overworld", "components": [ {"type": "Room", "roomName": "Overworld"} ]} ]})");
    std::string list;
    for (auto& t : templates) list += (list.empty() ? "\"Tasks/" : ", \"Tasks/") + t + "\"";
    return R"({"objects": [
      {"id": 1, "name": "Managers", "components": [
        {"type": "UnlockContentTaskManager", "maxActiveTasks": )" +
           std::to_string(maxActive) + R"(, "unlockContentTaskTemplates": [)" + list + R"(]},
        {"type": "SubtaskManager"}, {"type": "QFAnalyticsManager"}, {"type": "RoomManager", "currentRoom": "Playroom"},
        {"type": "RecordingRewardPanel", "enabled": false}, {"type": "UnlockContentTaskPanel", "enabled": false} ]},
      {"id": 2, "name": "Playroom", "components": [ {"type": "Room", "roomName": "Playroom"} ]})" +
           extraObjects + "]}";
}

}  // namespace progressiontest
