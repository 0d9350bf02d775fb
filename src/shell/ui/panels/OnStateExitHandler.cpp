/*
 * Passes the exit of an animator state to the completion handler on the animator's object; for a
 * panel this finishes a hide that waited for its animation.
 */
#include "src/shell/ui/panels/OnStateExitHandler.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/ui/panels/AnimationHandlers.h"

namespace nookery {

ENGINE_REGISTER(OnStateExitHandler)

void OnStateExitHandler::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (auto* h = FindAnimationHandler<IAnimationCompleteHandler>(animator.gameObject())) h->OnAnimationComplete(state);
}

}  // namespace nookery
