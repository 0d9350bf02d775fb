/*
 * Passes the entry of an animator state on to the first component of the animator's object that
 * implements IAnimationStartHandler, keeping no state of its own.
 */
#include "src/shell/ui/panels/AnimationStartBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/ui/panels/AnimationHandlers.h"

namespace nookery {

ENGINE_REGISTER(AnimationStartBehaviour)

void AnimationStartBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (auto* h = FindAnimationHandler<IAnimationStartHandler>(animator.gameObject())) h->OnAnimationStart();
}

}  // namespace nookery
