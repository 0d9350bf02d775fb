#pragma once
// On an animator state: calls OnAnimationStart on the animator's object when the state begins (nothing when
// the object has no handler).
//   "behaviours": [ { "type": "AnimationStartBehaviour" } ]
#include "engine/anim/StateMachineBehaviour.h"

namespace nookery {

class AnimationStartBehaviour : public engine::StateMachineBehaviour {
    ENGINE_OBJECT(AnimationStartBehaviour, engine::StateMachineBehaviour)
public:
    template <class V>
    void Fields(V&) {}

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

}  // namespace nookery
