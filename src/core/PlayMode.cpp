/*
 * Forwards questions about the current play state to function pointers that the subsystems
 * register through the Answer calls. Each question tests its pointer first, so an unanswered one
 * gives false, null or no action.
 */
#include "src/core/PlayMode.h"

namespace nookery {
namespace {
// Constant-initialised, so answers given by other files' static initialisers are never overwritten.
using Query = bool (*)();
constinit PlayMode::MinigameAnswers g_minigame{};
constinit Query g_inEditMode = nullptr;
constinit Query g_tutorialRunning = nullptr;
}  // namespace

bool PlayMode::InMinigame() { return g_minigame.running && g_minigame.running(); }
engine::Camera* PlayMode::MinigameCamera() { return g_minigame.camera ? g_minigame.camera() : nullptr; }
bool PlayMode::PartOfMinigame(const engine::GameObject* object) {
    return object && g_minigame.owns && g_minigame.owns(object);
}
void PlayMode::DisableMinigameInput(float seconds) {
    if (g_minigame.disableInput) g_minigame.disableInput(seconds);
}
bool PlayMode::InEditMode() { return g_inEditMode && g_inEditMode(); }
bool PlayMode::TutorialRunning() { return g_tutorialRunning && g_tutorialRunning(); }

bool PlayMode::AnswerMinigame(const MinigameAnswers& answers) {
    // The whole set is replaced, so a member left null in the new answers returns to its default
    // reply even if an earlier registration filled it.
    g_minigame = answers;
    return true;
}
bool PlayMode::AnswerEditMode(bool (*inEditMode)()) {
    g_inEditMode = inEditMode;
    return true;
}
bool PlayMode::AnswerTutorial(bool (*running)()) {
    g_tutorialRunning = running;
    return true;
}

}  // namespace nookery
