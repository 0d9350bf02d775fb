/*
 * Extends the push button by calling the base handler and then its own listener lists, so a drag
 * still reaches the scroll view above while listeners follow it. Listeners are told even when the
 * base has refused or released the press.
 */
#include "src/shell/ui/buttons/DragablePushButton.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(DragablePushButton)

void DragablePushButton::SubscribeDragButtonActions(std::function<void()> beginDrag, std::function<void()> drag,
                                                    std::function<void()> finishDrag) {
    if (beginDrag) onBeginDragActions.Add(std::move(beginDrag));
    if (drag) onDragActions.Add(std::move(drag));
    if (finishDrag) onFinishDragActions.Add(std::move(finishDrag));
}

void DragablePushButton::UnsubscribeAllButtonActions() {
    onBeginDragActions.Clear();
    onDragActions.Clear();
    onFinishDragActions.Clear();
}

void DragablePushButton::OnPointerDown(engine::ui::PointerEventData& e) {
    // Runs before the base decides on the press, so listeners also hear touches on a locked or
    // disabled button.
    onPointerDownActions.Invoke();
    PushButton::OnPointerDown(e);
}

void DragablePushButton::OnPointerUp(engine::ui::PointerEventData& e) {
    Selectable::OnPointerUp(e);
    onPointerUpActions.Invoke();
    onFinishDragActions.Invoke();
}

void DragablePushButton::OnBeginDrag(engine::ui::PointerEventData& e) {
    PushButton::OnBeginDrag(e);
    onBeginDragActions.Invoke();
}

void DragablePushButton::OnDrag(engine::ui::PointerEventData& e) {
    PushButton::OnDrag(e);
    onDragActions.Invoke();
}

void DragablePushButton::OnEndDrag(engine::ui::PointerEventData& e) {
    PushButton::OnEndDrag(e);
    // One gesture can report its finish here as well as in OnPointerUp, so finish listeners must
    // tolerate a second call.
    if (pressed) onFinishDragActions.Invoke();
}

}  // namespace nookery
