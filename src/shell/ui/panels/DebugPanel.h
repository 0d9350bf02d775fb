#pragma once
// The developer screen of development builds: a console of the engine log (newest line first, warnings
// left out) and developer commands. Commands that change the game's state end at the overworld with the
// panel hidden. While its object is active there, touches belong to it.
//   { "type": "DebugPanel", "debugTextMesh": "#6201/Text", "taskDropDown": "#6202/Dropdown" }
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "src/shell/ui/panels/ILogConsole.h"
#include "src/shell/ui/panels/LogConsoleText.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class DebugPanel : public Panel, public ILogConsole {
    ENGINE_OBJECT(DebugPanel, Panel)
public:
    engine::Ref<engine::ui::Text> debugTextMesh;
    engine::Ref<engine::ui::Dropdown> taskDropDown;
    template <class V>
    void Fields(V& v) {
        v("debugTextMesh", debugTextMesh);
        v("taskDropDown", taskDropDown);
    }

    // The console's text, newest line on top.
    const std::string& debugText() const { return console_.Text(); }

    // ---- Console ----
    void WriteDebugLine(const std::string& text, const std::string& stackTrace, engine::LogLevel level) override;
    void WriteDebugLine(const std::string& text);  // an ordinary log line "DEBUG: <text>"
    void CopyDebug();
    void LogOutDeviceInfo();

    // ---- Commands ----
    void SkipFTU(int stage);  // 0 beginner, 1 roster, 2 photo booth, 3 decorating, 4 characters; else all
    void DebugActivateAllTasks();
    void NearlyFinishAllTasks();
    void NearlyFinishDropdownTask();
    void DebugEasyTaskUnlocks();
    void ResetTaskPrefs();
    void SelectNewActiveTasks();
    void SelectNewActiveTasksByType();
    void ForceNewDay();
    void ResetPlayerPrefs();
    void TriggerPhotosCollectedPanel();
    void ChangeActiveMilestone_Legacy();
    void ChangeActiveMilestone_Optimisation2023();
    void ChangeActiveMilestone_TechUpdate2023();
    void ChangeActiveMilestone_TW5();
    void SeasonalEvent_Easter();
    void SeasonalEvent_Christmas();

    void Awake() override;

private:
    void Home();
    void ActivateAllTasks();
    void ChangeMilestone(int milestone);
    void ToggleSeason(int season);
    LogConsoleText console_;
};

}  // namespace nookery
