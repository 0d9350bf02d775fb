#pragma once
// The hint hand inside minigames: a hand on its own screen panel that taps or drags for one hint stage,
// then hides itself. The touch dispatcher treats the pointer as over the interface while it is showing.
//
// Scene set-up: one object under the panel manager's canvas, inactive at start, with the hand as a child.
//   { "type": "FTUHandPanel", "handParent": "#51/Transform", "handAnimator": "#51/Animator" }
#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "src/shell/ui/panels/Panel.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "src/tutorials/FTUAsset.h"

namespace nookery {

class FTUHandPanel : public Panel {
    ENGINE_OBJECT(FTUHandPanel, Panel)
public:
    static constexpr float kHideAfterSeconds = 4.0f;

    engine::Ref<engine::Transform> handParent;
    engine::Ref<engine::Animator> handAnimator;
    engine::Ref<engine::ui::Canvas> canvas;  // the hint canvas; explicit points are placed in its rectangle
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::GameObject> spotlight;
    engine::Ref<engine::GameObject> bigButton;
    engine::Ref<engine::GameObject> smallButton;
    template <class V>
    void Fields(V& v) {
        v("handParent", handParent);
        v("handAnimator", handAnimator);
        v("canvas", canvas);
        v("mask", mask);
        v("spotlight", spotlight);
        v("bigButton", bigButton);
        v("smallButton", smallButton);
    }

    engine::Vector2 startPosition, endPosition;  // of the current stage
    engine::Sequence seq;

    // The hand over a world point of the interface canvas (the unboxing's door), shown for 4 s of real
    // time: the unboxing holds game time still.
    void SetupShow(engine::Vector3 position);
    // A tap at a screen point, shown for 4 s.
    void SetupWorldShow(engine::Vector3 position);
    // One stage of a minigame's hint: a tap, a drag mimed three times, or a zig-zag.
    void SetupShow(FTUAsset* asset, int stage);
    // One stage between two world points of the minigame.
    void SetupShow(FTUAsset* asset, int stage, engine::Vector3 startWorld, engine::Vector3 endWorld);

    // The panel's hide handling, then: the pending hide cancelled, the move stopped, mask and spotlight off.
    void OnHide() override;

    void BeginDrag(bool isInstantTransition);
    void EndDrag();
    void Tap();

private:
    void HandleNormalMoveOrDrag(FTUAsset& asset, int stage);
    void HideAfterDelay();
    engine::Routine HideAfterRealTime();
    engine::RoutineHandle realTimeHide;
    engine::Routine MoveHandRoutine();
    engine::Routine MoveHand(engine::Vector2 endPos, float timeToCompleteMove = 1.5f, bool local = true);
    // The glide between two points of a stage with explicit points, twice with repeatFollow; then hidden.
    void FollowHand(engine::Vector2 start, engine::Vector2 end, float time, bool repeatFollow);
    bool CanvasPoint(engine::Vector3 world, engine::Vector2& local) const;
    void Trigger(const char* name);
};

}  // namespace nookery
