/*
 * Runs Bunno's timed moves by setting animator parameters and moving his transform with tweens.
 * Update counts three timers: one for spins outside minigames, two for reaches and cannonballs
 * while the bubbles game is on. A cannonball is a chain of routines, Cannonball, BubbleWait and
 * PopAndExit, and a tap on the bubble cuts the middle one short. The CannonballInProgress animator
 * parameter keeps reaches out until he is back at the position stored in Awake.
 */
#include "src/characters/BunnoSpineRigAnimationController.h"

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/kitchen/KitchenBubblesMinigame.h"

namespace nookery {
ENGINE_REGISTER(BunnoSpineRigAnimationController)

namespace {
constexpr const char* kInProgress = "CannonballInProgress";
}

void BunnoSpineRigAnimationController::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (Minigame::Available()) {
        Minigame* m = Minigame::Instance();
        m->MinigameStart.Add(this, &BunnoSpineRigAnimationController::MinigameStart);
        m->MinigameEnd.Add(this, &BunnoSpineRigAnimationController::MinigameEnd);
        // Remembered so that OnDestroy removes only handlers that were added.
        subscribed_ = true;
    }
    originalPosition = transform()->position();
}

void BunnoSpineRigAnimationController::OnDestroy() {
    // The minigame may be gone before this object, so it is checked again before unsubscribing.
    if (subscribed_ && Minigame::Available()) {
        Minigame* m = Minigame::Instance();
        m->MinigameStart.Remove(this, &BunnoSpineRigAnimationController::MinigameStart);
        m->MinigameEnd.Remove(this, &BunnoSpineRigAnimationController::MinigameEnd);
    }
}

void BunnoSpineRigAnimationController::SetTrigger(const std::string& name) {
    if (animator && animator->HasController()) animator->SetTrigger(name);
}

void BunnoSpineRigAnimationController::SetBool(const std::string& name, bool value) {
    if (animator && animator->HasController()) animator->SetBool(name, value);
}

void BunnoSpineRigAnimationController::MinigameStart(MinigameID id) {
    if (id != MinigameID::KitchenBubbles) return;
    bubblesActive = true;
    SetBool("MinigameBubbles", true);
}

void BunnoSpineRigAnimationController::MinigameEnd(MinigameID id) {
    if (id != MinigameID::KitchenBubbles) return;
    bubblesActive = false;
    SetBool("MinigameBubbles", false);
}

// Null when no minigame is there or it is another kind. The routines ask again after waits,
// because the game can end meanwhile.
KitchenBubblesMinigame* BunnoSpineRigAnimationController::Bubbles() const {
    return Minigame::Available() ? dynamic_cast<KitchenBubblesMinigame*>(Minigame::Instance()) : nullptr;
}

// Accepts a null game and reports it as a problem. The size test comes before the indexing, and
// the error is logged once per component, though later calls still return false.
bool BunnoSpineRigAnimationController::NodesUsable(KitchenBubblesMinigame* game) {
    std::string problem;
    if (!game)
        problem = "the running minigame is not the kitchen-bubbles game";
    else if (game->cannonballNodes.size() < 2 || !game->cannonballNodes[0] || !game->cannonballNodes[1])
        problem = "cannonballNodes needs two transforms, it has " + std::to_string(game->cannonballNodes.size());
    else if (!game->bunnoBubble || !game->bunnoBubbleParticle)
        problem = "bunnoBubble or bunnoBubbleParticle is missing";
    if (problem.empty()) return true;
    if (!warnedNodes_) {
        warnedNodes_ = true;
        engine::Log::Error("BunnoSpineRigAnimationController on \"" + gameObject()->name + "\": " + problem +
                           "; no cannonball, the reach still plays");
    }
    return false;
}

void BunnoSpineRigAnimationController::PlaySound(const std::string& clip) {
    KitchenBubblesMinigame* game = Bubbles();
    if (game && !clip.empty()) Quillforge::QFAudioManager::Play(clip, game->jumpInSinkBankName);
}

void BunnoSpineRigAnimationController::Update() {
    const float dt = engine::Time::deltaTime();
    time += dt;
    // The timer also runs during minigames, so a spin that fell due in one plays on the first
    // update after it.
    if (!Minigame::Available() && time > spinTime) {
        time = 0;
        SetTrigger(spinTrigger);
    }
    if (!bubblesActive) return;
    rTime += dt;
    cTime += dt;
    // The node check and the animator calls below run only on frames when a timer has expired.
    if (!(rTime > reachTime) && !(cTime > cannonballTime)) return;
    KitchenBubblesMinigame* game = Bubbles();
    const bool canCannonball = NodesUsable(game);
    // A reach due within 2 s of a cannonball is skipped.
    if (canCannonball && cTime + 2 > cannonballTime) SetBool(kInProgress, true);
    // With the default times, a reach at 11 s plays, as 11 + 2 is below 20. The cannonball starts
    // at 20 s, and the reach due at 22 s is dropped because the parameter is still set. If both
    // fall due in one frame, the reach is dropped first and the cannonball follows on the next
    // update.
    if (rTime > reachTime) {
        rTime = 0;
        bool inProgress = animator && animator->HasParameter(kInProgress) && animator->GetBool(kInProgress);
        if (!inProgress) {
            SetTrigger("Reach");
            if (game) PlaySound(game->jumpAndReachName);
        }
    } else if (cTime > cannonballTime) {
        // Reset even when the nodes are unusable, so the next try comes a full interval later.
        cTime = 0;
        if (!canCannonball) return;
        SetTrigger("Cannonball");
        SetBool(kInProgress, true);
        cannonball_ = StartRoutine(Cannonball());
    }
}

void BunnoSpineRigAnimationController::ShowBubble(bool bubble) {
    KitchenBubblesMinigame* game = Bubbles();
    if (!game) return;
    if (game->bunnoBubble) game->bunnoBubble->SetActive(bubble);
    if (game->bunnoBubbleParticle) game->bunnoBubbleParticle->SetActive(!bubble);
}

engine::Routine BunnoSpineRigAnimationController::Cannonball() {
    KitchenBubblesMinigame* game = Bubbles();
    if (!game) co_return;
    PlaySound(game->jumpInSinkSoundName);
    co_await engine::Seconds(0.75f);
    if (!(game = Bubbles()) || !NodesUsable(game)) co_return;
    // The sideways move takes 0.8 s, the sum of the two waits after it (0.6 + 0.2), so it is over
    // when the rise to the second node begins.
    engine::Tween::MoveX(transform(), game->cannonballNodes[0]->position().x, 0.8f);
    co_await engine::Seconds(0.6f);
    transform()->SetPosition(transform()->position() + engine::Vector3{0, -4, 0});
    co_await engine::Seconds(0.2f);
    if (!(game = Bubbles()) || !NodesUsable(game)) co_return;
    SetTrigger("Bubble");
    ShowBubble(true);
    engine::Tween::Move(transform(), game->cannonballNodes[1]->position(), 2.5f);
    // The wait lasts 2.5 s like the rise, so an untouched bubble pops at the top.
    waiting = StartRoutine(BubbleWait());
}

engine::Routine BunnoSpineRigAnimationController::BubbleWait() {
    co_await engine::Seconds(2.5f);
    // Cleared before the exit starts, so a late tap does not start a second one.
    waiting = {};
    StartRoutine(PopAndExit());
}

void BunnoSpineRigAnimationController::AttemptPopBunnoBubble() {
    if (!waiting.IsRunning()) return;
    engine::Log::Info("cance");
    StopRoutine(waiting);
    waiting = {};
    // The rise may still be under way and would pull against the fall that PopAndExit starts.
    KillTweens();
    StartRoutine(PopAndExit());
}

engine::Routine BunnoSpineRigAnimationController::PopAndExit() {
    ShowBubble(false);
    SetBool("Falling", true);
    engine::Tween::MoveY(transform(), transform()->position().y - 4, 0.3f);
    co_await engine::Seconds(0.6f);
    // Without a usable game the jump to the sink is skipped, but he still returns to his starting
    // place.
    if (KitchenBubblesMinigame* game = Bubbles(); game && NodesUsable(game))
        transform()->SetPosition(game->cannonballNodes[0]->position() + engine::Vector3{-1, -3, 0});
    co_await engine::Seconds(0.3f);
    SetTrigger("ExitCannonball");
    co_await engine::Seconds(0.1f);
    engine::Tween::Move(transform(), originalPosition, 0.45f);
    // Slightly longer than the 0.45 s move, so reaches are allowed again only once he is home.
    co_await engine::Seconds(0.5f);
    SetBool(kInProgress, false);
}

void BunnoSpineRigAnimationController::PlayFruitAnimalAnimation(FruitAnimalFruits fruit) {
    switch (fruit) {
        case FruitAnimalFruits::Orange: SetTrigger("ImitateHorse"); break;
        case FruitAnimalFruits::Apple: SetTrigger("ImitateBird"); break;
        case FruitAnimalFruits::Banana: SetTrigger("ImitateDinosaur"); break;
        case FruitAnimalFruits::Chilli: SetTrigger("ImitateRabbit"); break;
        case FruitAnimalFruits::Strawberry: SetTrigger("ImitateMouse"); break;
        default: break;
    }
}

void BunnoSpineRigAnimationController::KillTweens() { engine::Tween::KillTweensOf(transform()); }

}  // namespace nookery
