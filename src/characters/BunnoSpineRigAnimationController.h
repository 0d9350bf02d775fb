#pragma once
// Bunno's own driver: a spin now and then in rooms; in the kitchen-bubbles minigame a reach every few
// seconds and a cannonball into the sink, floating back up in a bubble the child may pop; in the
// fruit-animal minigame the imitation that matches the fruit.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "src/characters/FruitAnimalFruits.h"
#include "src/minigames/framework/MinigameID.h"
#include "src/shell/ui/panels/AnimationHandlers.h"

namespace nookery {

class KitchenBubblesMinigame;

class BunnoSpineRigAnimationController : public engine::Behaviour,
                                         public IAnimationStartHandler,
                                         public IAnimationCompleteHandler {
    ENGINE_OBJECT(BunnoSpineRigAnimationController, engine::Behaviour)
public:
    engine::Ref<engine::Animator> animator;  // the one on this object, taken when made
    std::string spinTrigger = "Spin";
    float spinTime = 200;
    float cannonballTime = 20;
    float reachTime = 11;
    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("spinTrigger", spinTrigger);
        v("spinTime", spinTime);
        v("cannonballTime", cannonballTime);
        v("reachTime", reachTime);
    }

    // Run-time state.
    float time = 0;   // spin timer
    float cTime = 0;  // cannonball timer
    float rTime = 0;  // reach timer
    bool bubblesActive = false;
    engine::Vector3 originalPosition;
    engine::RoutineHandle waiting;  // the bubble wait while it runs

    void MinigameStart(MinigameID id);
    void MinigameEnd(MinigameID id);
    // The child tapped the bubble: pops it when Bunno is floating in it.
    void AttemptPopBunnoBubble();
    void PlayFruitAnimalAnimation(FruitAnimalFruits fruit);
    void KillTweens();

    // Bunno's clips carry the same start and complete behaviours as everyone's; he times his show
    // himself and needs neither, but is their handler so that a finished clip is no missing one.
    void OnAnimationStart() override {}
    void OnAnimationComplete(bool) override {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    KitchenBubblesMinigame* Bubbles() const;
    bool NodesUsable(KitchenBubblesMinigame* game);
    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void PlaySound(const std::string& clip);
    void ShowBubble(bool bubble);
    engine::Routine Cannonball();
    engine::Routine BubbleWait();
    engine::Routine PopAndExit();

    engine::RoutineHandle cannonball_;
    bool subscribed_ = false;
    bool warnedNodes_ = false;
};

}  // namespace nookery
