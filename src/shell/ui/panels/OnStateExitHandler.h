#pragma once
// On an animator state: calls OnAnimationComplete(state) on the animator's object when the state is left
// (nothing when the object has no handler).
//   "behaviours": [ { "type": "OnStateExitHandler", "state": true } ]
#include "engine/anim/StateMachineBehaviour.h"

namespace nookery {

class OnStateExitHandler : public engine::StateMachineBehaviour {
    ENGINE_OBJECT(OnStateExitHandler, engine::StateMachineBehaviour)
public:
    bool state = true;
    template <class V>
    void Fields(V& v) {
        v("state", state);
    }

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

}  // namespace nookery
