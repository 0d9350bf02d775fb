#pragma once
// On an animator state (a panel's close state, a character's clip): once the state has played through
// (normalised time 1) it calls OnAnimationComplete(state) on the animator's object, once per entry however
// long the state loops. Logs when the object has no handler.
//   "behaviours": [ { "type": "AnimationCompleteBehaviour", "state": true } ]
#include "engine/anim/StateMachineBehaviour.h"

namespace nookery {

class AnimationCompleteBehaviour : public engine::StateMachineBehaviour {
    ENGINE_OBJECT(AnimationCompleteBehaviour, engine::StateMachineBehaviour)
public:
    bool state = false;
    template <class V>
    void Fields(V& v) {
        v("state", state);
    }

    bool runOnce = false;  // fired for the current entry

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

}  // namespace nookery
