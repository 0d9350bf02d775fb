// What the panel manager does when it starts: canvas effects on in every build, the log console connected,
// and the console's text kept within its bounds.
#include "UITestKit.h"
#include "engine/base/Log.h"
#include "src/shell/ui/effects/CanvasPFXManager.h"
#include "src/shell/ui/panels/ILogConsole.h"
#include "src/shell/ui/panels/LogConsoleText.h"

using namespace uikit;

namespace {

class ConsolePanel : public nookery::Panel, public nookery::ILogConsole {
    ENGINE_OBJECT_INLINE(ConsolePanel, nookery::Panel)
public:
    nookery::LogConsoleText console{5, 1000};
    void WriteDebugLine(const std::string& text, const std::string&, engine::LogLevel level) override {
        console.Write(text, level);
    }
};
ENGINE_REGISTER_INLINE(ConsolePanel)

const char* kEffects = R"(,
  { "id": 30, "name": "CanvasPFX", "parent": 10, "active": false,
    "components": [ { "type": "RectTransform" }, { "type": "CanvasPFXManager" } ] })";

class ManagerStart : public ShellUITest {};

}  // namespace

TEST_F(ManagerStart, CanvasEffectsAreSwitchedOnWithoutAnyDebugPanel) {
    Load(CanvasScene(PanelObject(11, "Hud", "HudPanel", "EnabledButHidden") + kEffects));
    game->Step();
    auto* fx = game->Find<nookery::CanvasPFXManager>(true);
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->gameObject()->activeInHierarchy());
    EXPECT_EQ(nookery::CanvasPFXManager::Instance(), fx);
}

TEST_F(ManagerStart, TheConsolePanelHearsTheLogAndLeavesWarningsOut) {
    Load(CanvasScene(PanelObject(11, "Console", "ConsolePanel", "Normal")));
    auto* panel = P<ConsolePanel>("Console");
    panel->console.Clear();
    engine::Log::Info("first");
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    EXPECT_EQ(panel->console.Text(), "Error: broken\nLog: first\n");

    // Once the canvas is gone (console and manager with it), logging goes on safely.
    engine::Destroy(manager->gameObject());
    game->Step();
    engine::LogCapture log;
    engine::Log::Info("after");
    EXPECT_EQ(log.Count("after"), 1);
}

TEST(LogConsoleText, KeepsTheNewestLinesWithinItsLineAndCharacterBounds) {
    nookery::LogConsoleText text(3, 40);
    for (int i = 1; i <= 5; ++i) text.Write("line " + std::to_string(i), engine::LogLevel::Info);
    EXPECT_EQ(text.LineCount(), 3u);
    EXPECT_EQ(text.Text(), "Log: line 5\nLog: line 4\nLog: line 3\n");
    text.Write("a long line that is longer than everything", engine::LogLevel::Error);
    EXPECT_EQ(text.LineCount(), 1u);  // the newest always shows, cut to the budget
    EXPECT_LE(text.Text().size(), 40u);
    EXPECT_EQ(text.Text().rfind("Error: a long", 0), 0u);
    EXPECT_FALSE(text.Write("w", engine::LogLevel::Warning));

    // A long session stays within bounds.
    nookery::LogConsoleText session;
    for (int i = 0; i < 5000; ++i) session.Write("tick " + std::to_string(i), engine::LogLevel::Info);
    EXPECT_LE(session.LineCount(), 200u);
    EXPECT_LE(session.Text().size(), 20000u);
    EXPECT_EQ(session.Text().rfind("Log: tick 4999\n", 0), 0u);
}
