#pragma once
// The outline-tracing minigame of the fairy garden: one press must touch enough of a picture's checkpoints
// (`completionThreshold` of them) to complete it; a short press clears them all. After a completed picture
// the next lift of the finger brings a new one.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "src/characters/PetalwingSpineRigAnimationController.h"
#include "src/minigames/fairygarden/LineDrawing.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class DrawableStarDraw;

class StarDrawingMinigame : public Minigame {
    ENGINE_OBJECT(StarDrawingMinigame, Minigame)
public:
    engine::Ref<DrawableStarDraw> drawable;
    engine::Ref<engine::Transform> trailParent;
    std::vector<engine::Ref<LineDrawing>> drawings;
    float completionThreshold = 0.85f;
    engine::Ref<engine::Transform> drawingSpawnPosition;
    engine::Ref<engine::Animator> failedAnimator;
    engine::Ref<PetalwingSpineRigAnimationController> animationController;
    std::string audioBankName;
    std::string drawingLoopSound, drawingEndSound, drawingCompleteSound;
    template <class V>
    void Fields(V& v) {
        v("drawable", drawable);
        v("trailParent", trailParent);
        v("drawings", drawings);
        v("completionThreshold", completionThreshold);
        v("drawingSpawnPosition", drawingSpawnPosition);
        v("failedAnimator", failedAnimator);
        v("animationController", animationController);
        v("audioBankName", audioBankName);
        v("drawingLoopSound", drawingLoopSound);
        v("drawingEndSound", drawingEndSound);
        v("drawingCompleteSound", drawingCompleteSound);
    }

    // Run-time state.
    engine::Ref<LineDrawing> currentDrawing;
    bool completeState = false;
    bool notFinished = true;

    engine::Transform* TrailParent() const { return trailParent.get(); }
    void Start() override;
    void ResetGame() override;
    void ResetButtonPressed() override;
    // The wrong-try animation, 0.1 s after a failed press that entered the drawing area.
    void ShowWrongOverlay();

protected:
    void Update() override;

private:
    void ChooseDrawing();
    void CheckProgress();
    engine::Routine ShowTutorial();
    engine::Routine WrongTry();
};

}  // namespace nookery
