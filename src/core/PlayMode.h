#pragma once
// What the game is in right now, for the play code underneath (touch input, dragging, drop shadows,
// trigger events, characters) that behaves differently in a minigame, in decorating's edit mode or while a
// tutorial guides the child, without reaching up into those subsystems. Each subsystem answers for itself
// from its own source file; until one does, its questions answer "no".
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace nookery {

class PlayMode {
public:
    // A minigame scene is being played.
    static bool InMinigame();
    // The running minigame's camera, or null.
    static engine::Camera* MinigameCamera();
    // The object is part of a minigame's scene tree (inactive parents count).
    static bool PartOfMinigame(const engine::GameObject* object);
    // The running minigame ignores touches for this long (an animation plays out); nothing without one.
    static void DisableMinigameInput(float seconds);
    // Decorating is placing items in the room.
    static bool InEditMode();
    // A tutorial is guiding the child: its hand is on screen.
    static bool TutorialRunning();

    struct MinigameAnswers {
        bool (*running)() = nullptr;
        engine::Camera* (*camera)() = nullptr;
        bool (*owns)(const engine::GameObject*) = nullptr;
        void (*disableInput)(float seconds) = nullptr;
    };
    static bool AnswerMinigame(const MinigameAnswers& answers);
    static bool AnswerEditMode(bool (*inEditMode)());
    static bool AnswerTutorial(bool (*running)());
};

}  // namespace nookery
