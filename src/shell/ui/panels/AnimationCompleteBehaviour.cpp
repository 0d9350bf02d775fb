/*
 * Entering the state rearms a flag, and the first update at or past the end of the clip spends it
 * on one call to the handler.
 */
#include "src/shell/ui/panels/AnimationCompleteBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/ui/panels/AnimationHandlers.h"

namespace nookery {

ENGINE_REGISTER(AnimationCompleteBehaviour)

void AnimationCompleteBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    runOnce = false;
}

void AnimationCompleteBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                                               int) {
    if (runOnce || info.normalizedTime < 1.0f) return;
    // Set before the handler is looked up, so a missing handler is logged once per entry and not
    // on every later update.
    runOnce = true;
    if (auto* h = FindAnimationHandler<IAnimationCompleteHandler>(animator.gameObject()))
        h->OnAnimationComplete(state);
    else
        engine::Log::Error("No Handler found on PanelHideBehaviour: {}", animator.gameObject()->name);
}

}  // namespace nookery
