/*
 * Places the hint hand, plays a tap, a mimed drag or a glide, and hides the panel again. The
 * set-up methods differ in where the point comes from: a ready position, a random point of the
 * asset's stage, or world points projected through the minigame camera. Taps end through a timer,
 * while the drag and the glide call Hide themselves once their motion is done. OnHide cancels the
 * delayed hide and kills seq, the shared handle of the current move.
 */
#include "src/tutorials/FTUHandPanel.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "src/core/PlayMode.h"
#include "src/minigames/framework/Minigame.h"
#include "src/services/PanelLookup.h"

namespace nookery {

ENGINE_REGISTER(FTUHandPanel)

namespace {
// Needed only for its initialiser, which hands PlayMode the question whether this panel is
// showing; the bool itself is never read.
[[maybe_unused]] const bool kAnswersPlayMode = PlayMode::AnswerTutorial([] { return PanelShowing<FTUHandPanel>(); });
}  // namespace

void FTUHandPanel::OnHide() {
    Panel::OnHide();
    // A hide left pending from this showing would otherwise close a later one too early.
    CancelInvoke("HideDelayed");
    if (seq) seq.Kill();
    seq = {};
    if (mask) mask->SetActive(false);
    if (spotlight) spotlight->SetActive(false);
    if (bigButton) bigButton->SetActive(true);
    if (smallButton) smallButton->SetActive(false);
}

void FTUHandPanel::Trigger(const char* name) {
    if (handAnimator) handAnimator->SetTrigger(name);
}

void FTUHandPanel::Tap() { Trigger("InstantTapTransition"); }

void FTUHandPanel::BeginDrag(bool isInstantTransition) {
    engine::Log::Info("begin drag in minigame");
    // Clears a raise that has not been consumed yet, so that it cannot undo the lowering requested
    // next. EndDrag does the same the other way round.
    if (handAnimator) handAnimator->ResetTrigger("RaiseHand");
    Trigger(isInstantTransition ? "InstantHandDrag" : "LowerHandToDrag");
}

void FTUHandPanel::EndDrag() {
    engine::Log::Info("end drag in minigame");
    if (handAnimator) handAnimator->ResetTrigger("LowerHandToDrag");
    Trigger("RaiseHand");
}

void FTUHandPanel::HideAfterDelay() {
    // Drops both kinds of pending hide before starting a new one, so a repeated request gets the
    // full 4 seconds rather than the rest of an earlier wait.
    StopRoutine(realTimeHide);
    CancelInvoke("HideDelayed");
    Invoke("HideDelayed", kHideAfterSeconds, [this] { Hide(); });
}

engine::Routine FTUHandPanel::HideAfterRealTime() {
    co_await engine::RealSeconds{kHideAfterSeconds};
    Hide();
}

void FTUHandPanel::SetupShow(engine::Vector3 position) {
    Show();  // first: the hint space takes this screen's scale as it is enabled
    if (handParent) {
        handParent->SetPosition(position);
        handParent->gameObject()->SetActive(true);
    }
    // This showing ends by real time only, so the other timer is cancelled and an earlier
    // real-time wait is replaced by a new one.
    CancelInvoke("HideDelayed");
    StopRoutine(realTimeHide);
    realTimeHide = StartRoutine(HideAfterRealTime());
}

void FTUHandPanel::SetupWorldShow(engine::Vector3 position) {
    if (handParent) {
        handParent->SetPosition(position);
        handParent->gameObject()->SetActive(true);
    }
    Show();
    Tap();
    HideAfterDelay();
}

void FTUHandPanel::SetupShow(FTUAsset* asset, int stage) {
    engine::Log::Info("set up show. We're at stage:" + std::to_string(stage));
    if (!asset) return;
    HandleNormalMoveOrDrag(*asset, stage);
}

// Converts in two steps: the minigame camera turns the world point into a screen point, then the
// canvas's own camera turns that into a point local to the canvas rectangle. False means that
// local must not be used.
bool FTUHandPanel::CanvasPoint(engine::Vector3 world, engine::Vector2& local) const {
    Minigame* minigame = Minigame::IfAvailable();
    engine::Camera* camera = minigame ? minigame->MinigameCamera() : nullptr;
    auto* rect = canvas ? dynamic_cast<engine::ui::RectTransform*>(canvas->transform()) : nullptr;
    if (!camera || !rect) {
        engine::Log::Error(this, "no {} to place the hint's points", (camera ? "canvas" : "minigame camera"));
        return false;
    }
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y},
                                                                               canvas->worldCamera.get(), local);
}

void FTUHandPanel::SetupShow(FTUAsset* asset, int stage, engine::Vector3 startWorld, engine::Vector3 endWorld) {
    if (!asset) return;
    // Both points are converted before anything is shown, so a failure leaves the panel as it was.
    if (!CanvasPoint(startWorld, startPosition) || !CanvasPoint(endWorld, endPosition)) return;
    if (handParent) {
        handParent->SetLocalPosition({startPosition.x, startPosition.y, 0});
        handParent->gameObject()->SetActive(true);
    }
    Show();
    // A stage index outside the list gives null here, and the hand then rests at the start point
    // until the timer hides it.
    const FTUAsset::FTUStage* s =
        stage >= 0 && stage < static_cast<int>(asset->stages.size()) ? &asset->stages[static_cast<size_t>(stage)] : nullptr;
    if (s && s->followOnCommand)
        FollowHand(startPosition, endPosition, s->followTime, s->repeatFollow);
    else
        HideAfterDelay();
}

void FTUHandPanel::FollowHand(engine::Vector2 start, engine::Vector2 end, float time, bool repeatFollow) {
    if (!handParent) return;
    engine::Transform* hand = handParent.get();
    // Each move lands on whole canvas units.
    auto glide = [hand](engine::Vector2 to, float duration) {
        return engine::Tween::To<engine::Vector3>(
            hand, [hand] { return hand->localPosition(); },
            [hand](engine::Vector3 p) { hand->SetLocalPosition({std::round(p.x), std::round(p.y), std::round(p.z)}); },
            engine::Vector3{to.x, to.y, 0}, duration);
    };
    if (seq) seq.Kill();
    seq = engine::Sequence::Create();
    seq.SetTarget(this);
    // With time 2 a single pass takes 0.4 + 2 = 2.4 s. A repeat adds a 1 s pause, a jump back to
    // the start in no time, 0.4 s, the 2 s glide and a last 1 s, so the panel hides after 6.8 s.
    seq.AppendInterval(0.4f).Append(glide(end, time));
    if (repeatFollow)
        seq.AppendInterval(1).Append(glide(start, 0)).AppendInterval(0.4f).Append(glide(end, time)).AppendInterval(1);
    seq.AppendCallback([this] { Hide(); });
}

void FTUHandPanel::HandleNormalMoveOrDrag(FTUAsset& asset, int stage) {
    startPosition = asset.GetRandomStartPosition(stage);
    endPosition = asset.GetRandomEndPosition(stage);
    if (handParent) {
        handParent->SetLocalPosition({startPosition.x, startPosition.y, 0});
        handParent->gameObject()->SetActive(true);
    }
    Show();
    // An unknown stage counts as a tap; its points have already come back as (0, 0).
    bool drag =
        stage >= 0 && stage < static_cast<int>(asset.stages.size()) && asset.stages[static_cast<size_t>(stage)].drag;
    if (drag) {
        StartRoutine(MoveHandRoutine());
    } else {
        Tap();
        HideAfterDelay();
    }
}

engine::Routine FTUHandPanel::MoveHand(engine::Vector2 endPos, float timeToCompleteMove, bool local) {
    if (!handParent) co_return;
    engine::Vector3 end{endPos.x, endPos.y, 0};
    seq = engine::Sequence::Create();
    // The local copy keeps this move's handle when OnHide kills the sequence and empties seq; the
    // wait below then sees that it no longer plays and ends.
    engine::Sequence s = seq;
    s.Append(local ? engine::Tween::LocalMove(handParent.get(), end, timeToCompleteMove)
                   : engine::Tween::Move(handParent.get(), end, timeToCompleteMove));
    // The wait reads the frame's own handle: a lambda capturing the handle by value would be a temporary of
    // the co_await expression, which GCC 12 may destroy twice.
    const engine::Sequence* mine = &s;
    co_await engine::Until([mine] { return !mine->IsPlaying() || mine->IsComplete(); });
    if (s.IsPlaying()) s.Kill();
    co_await engine::NextFrame{};
}

// Mimes the drag once and then twice more in the loop. No timer is set for it: the moves and
// pauses add up to 1.5 + 2 × (1 + 0.5 + 1 + 1.5) = 9.5 s, well past the 4 s used for taps, so the
// routine hides the panel itself.
engine::Routine FTUHandPanel::MoveHandRoutine() {
    BeginDrag(false);
    co_await MoveHand(startPosition, 0);
    co_await MoveHand(endPosition, 1.5f);
    for (int i = 0; i < 2; ++i) {
        EndDrag();
        co_await engine::Seconds(1);
        co_await MoveHand(startPosition, 0.5f);
        BeginDrag(false);
        co_await engine::Seconds(1);
        co_await MoveHand(endPosition, 1.5f);
    }
    EndDrag();
    Hide();
}

}  // namespace nookery
