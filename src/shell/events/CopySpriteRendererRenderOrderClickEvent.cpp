/*
 * Listens to the first step's trigger only; each time it fires, a routine is started that sets the
 * second renderer's order.
 */
#include "src/shell/events/CopySpriteRendererRenderOrderClickEvent.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(CopySpriteRendererRenderOrderClickEvent)

void CopySpriteRendererRenderOrderClickEvent::AddExtraFunctionsToTriggers() {
    if (!triggerEventInstances.empty() && triggerEventInstances.front())
        triggerEventInstances.front()->onTrigger.Add(this, &CopySpriteRendererRenderOrderClickEvent::CopyOrder);
}

void CopySpriteRendererRenderOrderClickEvent::CopyOrder(InteractiveObject*) { StartRoutine(CopyOrderNextFrame()); }

engine::Routine CopySpriteRendererRenderOrderClickEvent::CopyOrderNextFrame() {
    // Order changes made during the tap's own frame are in place before the first renderer is
    // read.
    co_await engine::NextFrame{};
    // Tested after the wait, since either renderer may be gone by then. An order of 5 with a
    // change of 1 gives 6.
    if (firstRenderer && secondRenderer) secondRenderer->sortingOrder = firstRenderer->sortingOrder + renderOrderChange;
}

}  // namespace nookery
