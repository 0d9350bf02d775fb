/*
 * Answers a tap on a flower by opening its mouth, handing the flower to the current minigame and
 * bouncing it. Start saves the resting scale and the flower component on the same object, and
 * Tapped depends on both. Pointer clicks and direct calls share Tapped, which restarts the
 * FaceSwap wait and the bounce, so quick taps do not pile up.
 */
#include "src/minigames/fairygarden/SingingFlowersClickEvent.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "src/minigames/fairygarden/SingingFlowersFlower.h"
#include "src/minigames/fairygarden/SingingFlowersMinigame.h"
#include "src/minigames/framework/ChallengeManager.h"

namespace nookery {
ENGINE_REGISTER(SingingFlowersClickEvent)

void SingingFlowersClickEvent::Start() {
    originalScale = transform()->localScale();
    interactiveObject = GetComponent<SingingFlowersFlower>();
}

void SingingFlowersClickEvent::OnPointerClick(engine::ui::PointerEventData&) { Tapped(); }

void SingingFlowersClickEvent::Tapped() {
    // Dropping the old wait counts the 0.4 s from the latest tap: after taps at 0 s and 0.3 s the
    // mouth closes at 0.7 s, not at 0.4 s.
    if (faceSwapRunning) StopRoutine(faceSwapIE_);
    if (openFace) openFace->SetActive(true);
    if (closedFace) closedFace->SetActive(false);
    faceSwapIE_ = StartRoutine(FaceSwap());

    auto* game = Minigame::Available() ? dynamic_cast<SingingFlowersMinigame*>(Minigame::Instance()) : nullptr;
    if (game && interactiveObject) game->ProcessFlowerTapped(interactiveObject.get());
    if (ChallengeManager* challenges = ChallengeManager::IfAvailable(); challenges && game)
        if (auto* own = GetComponent<engine::SpriteRenderer>())
            challenges->ProgressChallengeSpriteList(game->GetChallenge(), {own->sprite});

    // A new bounce from wherever the last one got to, never past 1.3 times the starting size.
    engine::Tween::KillTweensOf(transform());
    engine::Transform* t = transform();
    // Taken from the size saved in Start, not the current one, so a tap in mid-bounce cannot make
    // the flower grow for good.
    engine::Vector3 rest = originalScale;
    engine::Tween::Scale(t, rest * kBounceScale, 0.3f).OnComplete([t, rest] { engine::Tween::Scale(t, rest, 0.15f); });
}

engine::Routine SingingFlowersClickEvent::FaceSwap() {
    faceSwapRunning = true;
    co_await engine::Seconds{kMouthOpenTime};
    if (openFace) openFace->SetActive(false);
    if (closedFace) closedFace->SetActive(true);
    faceSwapRunning = false;
}

}  // namespace nookery
