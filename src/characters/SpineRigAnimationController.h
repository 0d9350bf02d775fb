#pragma once
// A character's animation driver: the names of its animations (waves, celebrations, dances, band
// instruments), idle breakers while it stands in a room, and events when a marked animator state starts
// or completes (the animator's AnimationStartBehaviour / AnimationCompleteBehaviour markers call in).
//
//   { "type": "SpineRigAnimationController", "animator": "#1/Animator",
//     "idleBreakers": [ {"id": "Stretch", "interval": 8}, {"id": "Hop", "interval": 12} ],
//     "waveTriggers": ["WaveTrigger"], "celebrateTriggers": ["CelebrateTrigger"] }
//
// Trigger names the controller file does not declare are logged (controller file and field) when the
// driver wakes; those idle breakers and waves are left out.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "src/characters/SpineRigPropHold.h"
#include "src/shell/ui/panels/AnimationHandlers.h"

namespace nookery {


struct IdleBreaker {
    std::string id;       // the animator trigger
    float interval = 0;   // seconds before it fires
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("interval", interval);
    }
};

class SpineRigAnimationController : public engine::Behaviour,
                                    public IAnimationStartHandler,
                                    public IAnimationCompleteHandler {
    ENGINE_OBJECT(SpineRigAnimationController, engine::Behaviour)
public:
    engine::Ref<engine::Animator> animator;  // the one on this object when unset
    std::string RoomIdleTrigger = "IdleTrigger";
    std::string MinigameIdleTrigger = "IdleTrigger";
    float timeToWaitForFirstIdleBreaker = 10;
    std::vector<IdleBreaker> idleBreakers;
    bool idleBreakOverride = false;  // idle breakers inside minigames too
    std::vector<std::string> danceTriggers{"DanceTrigger"};
    std::vector<std::string> celebrateTriggers{"CelebrateTrigger"};
    std::vector<std::string> waveTriggers{"WaveTrigger"};
    engine::Ref<SpineRigPropHold> propHold;
    bool firstTimeAnimation = true;
    std::string previousInstrument;
    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("RoomIdleTrigger", RoomIdleTrigger);
        v("MinigameIdleTrigger", MinigameIdleTrigger);
        v("timeToWaitForFirstIdleBreaker", timeToWaitForFirstIdleBreaker);
        v("idleBreakers", idleBreakers);
        v("idleBreakOverride", idleBreakOverride);
        v("danceTriggers", danceTriggers);
        v("celebrateTriggers", celebrateTriggers);
        v("waveTriggers", waveTriggers);
        v("propHold", propHold);
        v("firstTimeAnimation", firstTimeAnimation);
    }

    // With the driver, or null once when the driver is destroyed.
    engine::Event<SpineRigAnimationController*> onAnimationStartEvent;
    engine::Event<SpineRigAnimationController*> onAnimationCompleteEvent;

    bool IdleBreak() const;  // idle breakers may play: overridden, or no minigame exists
    void PlayRandomWave();
    void SetCelebrationTrigger(int whichTrigger = 0);
    void SetDanceTrigger(int whichTrigger = 0);
    void PlayBandAnimation(const std::string& instrument);
    void PlayBandDance();
    void EnableProp(const std::string& prop);
    void DisableProps();

    void OnAnimationStart() override;
    void OnAnimationComplete(bool state) override;

    // The creation step: animator, checks of the trigger names, idle breakers.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void SetTrigger(const std::string& trigger);
    // Logs the driver's trigger names the animator's controller lacks; leaves out such breakers and waves.
    void CheckTriggerNames();
    std::string Describe() const;
    void SetIndexed(const std::vector<std::string>& list, const char* field, int index);
    // Logs each named trigger field whose value the animator's controller does not declare.
    void CheckTriggerFields(const std::vector<std::pair<const char*, std::string>>& fields);

private:
    engine::Routine IdleRoutine();
    engine::Routine IdleBreakerPass();
    bool idleWanted_ = false;
};

}  // namespace nookery
